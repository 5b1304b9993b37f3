/*
 * Turns key and gamepad bindings into the named actions that game code polls for one player. The
 * constructor creates the actions, registers them with the base set and binds the first keyboard
 * scheme. Binding and unbinding go through forEachBound, which pairs each action of a control with
 * the input state it reacts to, so one key can feed a control's held, pressed and released
 * actions. The keyboardScheme and gamepadsAdded fields record what was attached, while the inputs
 * themselves live in the actions. Queries by member, property name or action name all end in the
 * action's check().
 */
#include "controls/Controls.h"

#include "content/ClientPrefs.h"

#include "core/FlxG.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"
#include "input/actions/FlxActionManager.h"
#include "util/Trace.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {
bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Walks a copy of the input list from the last to the first, removing the inputs that match.
template <typename Pred>
void removeInputs(const Controls::Action& action, Pred matches) {
    // The copy is what gets walked, because remove changes the action's own list and would upset
    // iterators into it.
    auto inputs = action->inputs;
    for (auto it = inputs.rbegin(); it != inputs.rend(); ++it) {
        if (matches(**it)) action->remove(*it, false);
    }
}
} // namespace

// The order matters: actions are created, then added to the set, then indexed by name, and only
// then bound, since binding reaches them through the members.
Controls::Controls(const std::string& name, KeyboardScheme scheme) {
    auto act = [](const char* actionName) { return make<FlxActionDigital>(actionName); };
    _ui_up = act("ui_up");
    _ui_left = act("ui_left");
    _ui_right = act("ui_right");
    _ui_down = act("ui_down");
    _ui_upP = act("ui_up-press");
    _ui_leftP = act("ui_left-press");
    _ui_rightP = act("ui_right-press");
    _ui_downP = act("ui_down-press");
    _ui_upR = act("ui_up-release");
    _ui_leftR = act("ui_left-release");
    _ui_rightR = act("ui_right-release");
    _ui_downR = act("ui_down-release");
    _note_up = act("note_up");
    _note_left = act("note_left");
    _note_right = act("note_right");
    _note_down = act("note_down");
    _note_upP = act("note_up-press");
    _note_leftP = act("note_left-press");
    _note_rightP = act("note_right-press");
    _note_downP = act("note_down-press");
    _note_upR = act("note_up-release");
    _note_leftR = act("note_left-release");
    _note_rightR = act("note_right-release");
    _note_downR = act("note_down-release");
    _accept = act("accept");
    _back = act("back");
    _pause = act("pause");
    _reset = act("reset");

    // The parameter hides the member of the same name, so this-> is needed.
    this->name = name;
    // An action missing from this list would be absent from byName and digitalActions, so
    // checkByName, copyFrom and the device removals would pass over it.
    for (const Action& action :
         {_ui_up,      _ui_left,     _ui_right,   _ui_down,    _ui_upP,      _ui_leftP,   _ui_rightP,
          _ui_downP,   _ui_upR,      _ui_leftR,   _ui_rightR,  _ui_downR,    _note_up,    _note_left,
          _note_right, _note_down,   _note_upP,   _note_leftP, _note_rightP, _note_downP, _note_upR,
          _note_leftR, _note_rightR, _note_downR, _accept,     _back,        _pause,      _reset}) {
        add(action);
    }
    for (const Action& action : digitalActions) byName[action->name] = action;

    // No reset is needed, because the new actions have no keyboard inputs to remove yet.
    setKeyboardScheme(scheme, false);
}

// Maps each property name to a pointer to member, so one static table serves every Controls
// object. The names differ from those in byName: "UI_UP_P" here is "ui_up-press" there. Nullopt
// means an unknown name, and false means a known action that isn't active.
std::optional<bool> Controls::checkProperty(std::string_view property) {
    // The transparent std::less<> lets find take the string_view directly, without building a
    // std::string.
    static const std::map<std::string, Action Controls::*, std::less<>> PROPERTIES = {
        {"UI_UP", &Controls::_ui_up},
        {"UI_LEFT", &Controls::_ui_left},
        {"UI_RIGHT", &Controls::_ui_right},
        {"UI_DOWN", &Controls::_ui_down},
        {"UI_UP_P", &Controls::_ui_upP},
        {"UI_LEFT_P", &Controls::_ui_leftP},
        {"UI_RIGHT_P", &Controls::_ui_rightP},
        {"UI_DOWN_P", &Controls::_ui_downP},
        {"UI_UP_R", &Controls::_ui_upR},
        {"UI_LEFT_R", &Controls::_ui_leftR},
        {"UI_RIGHT_R", &Controls::_ui_rightR},
        {"UI_DOWN_R", &Controls::_ui_downR},
        {"NOTE_UP", &Controls::_note_up},
        {"NOTE_LEFT", &Controls::_note_left},
        {"NOTE_RIGHT", &Controls::_note_right},
        {"NOTE_DOWN", &Controls::_note_down},
        {"NOTE_UP_P", &Controls::_note_upP},
        {"NOTE_LEFT_P", &Controls::_note_leftP},
        {"NOTE_RIGHT_P", &Controls::_note_rightP},
        {"NOTE_DOWN_P", &Controls::_note_downP},
        {"NOTE_UP_R", &Controls::_note_upR},
        {"NOTE_LEFT_R", &Controls::_note_leftR},
        {"NOTE_RIGHT_R", &Controls::_note_rightR},
        {"NOTE_DOWN_R", &Controls::_note_downR},
        {"ACCEPT", &Controls::_accept},
        {"BACK", &Controls::_back},
        {"PAUSE", &Controls::_pause},
        {"RESET", &Controls::_reset},
    };
    auto found = PROPERTIES.find(property);
    if (found == PROPERTIES.end()) return std::nullopt;
    return (this->*(found->second))->check();
}

// Unlike checkProperty, this gives the same false for an unknown name as for an inactive action.
bool Controls::checkByName(const std::string& actionName) {
    auto found = byName.find(actionName);
    return found != byName.end() && found->second->check();
}

// For a direction this gives the held action, not the pressed or released one. Listing and display
// can use it alone because forEachBound gives all three the same keys and buttons.
Controls::Action Controls::getActionFromControl(Control control) const {
    switch (control) {
    case Control::UI_UP:
        return _ui_up;
    case Control::UI_DOWN:
        return _ui_down;
    case Control::UI_LEFT:
        return _ui_left;
    case Control::UI_RIGHT:
        return _ui_right;
    case Control::NOTE_UP:
        return _note_up;
    case Control::NOTE_DOWN:
        return _note_down;
    case Control::NOTE_LEFT:
        return _note_left;
    case Control::NOTE_RIGHT:
        return _note_right;
    case Control::PAUSE:
        return _pause;
    case Control::RESET:
        return _reset;
    case Control::ACCEPT:
        return _accept;
    case Control::BACK:
        return _back;
    }
    // Reached only by a value outside the enum, since every named control returns above.
    return nullptr;
}

// The one place that ties controls to actions and states. Binding NOTE_LEFT to a key calls func
// three times, for _note_left, _note_leftP and _note_leftR; binding ACCEPT calls it once. A new
// control needs a case here, or binding it would do nothing.
void Controls::forEachBound(Control control,
                            const std::function<void(const Action&, FlxInputState)>& func) const {
    auto direction = [&](const Action& held, const Action& pressed, const Action& released) {
        func(held, FlxInputState::PRESSED);
        func(pressed, FlxInputState::JUST_PRESSED);
        func(released, FlxInputState::JUST_RELEASED);
    };
    switch (control) {
    case Control::UI_UP:
        direction(_ui_up, _ui_upP, _ui_upR);
        break;
    case Control::UI_LEFT:
        direction(_ui_left, _ui_leftP, _ui_leftR);
        break;
    case Control::UI_RIGHT:
        direction(_ui_right, _ui_rightP, _ui_rightR);
        break;
    case Control::UI_DOWN:
        direction(_ui_down, _ui_downP, _ui_downR);
        break;
    case Control::NOTE_UP:
        direction(_note_up, _note_upP, _note_upR);
        break;
    case Control::NOTE_LEFT:
        direction(_note_left, _note_leftP, _note_leftR);
        break;
    case Control::NOTE_RIGHT:
        direction(_note_right, _note_rightP, _note_rightR);
        break;
    case Control::NOTE_DOWN:
        direction(_note_down, _note_downP, _note_downR);
        break;
    case Control::ACCEPT:
        func(_accept, FlxInputState::JUST_PRESSED);
        break;
    case Control::BACK:
        func(_back, FlxInputState::JUST_PRESSED);
        break;
    case Control::PAUSE:
        func(_pause, FlxInputState::JUST_PRESSED);
        break;
    case Control::RESET:
        func(_reset, FlxInputState::JUST_PRESSED);
        break;
    }
}

void Controls::addKeys(const Action& action, const std::vector<int>& keys, FlxInputState state) {
    for (int key : keys) {
        // Key lists can hold FlxKey::NONE as an empty slot, which must not become an input.
        if (key != FlxKey::NONE) action->addKey(key, state);
    }
}

// Matches on key code alone, not on state, so each of the action's inputs for a listed key goes.
// The device test matters because key codes and button ids are both plain integers and may
// coincide.
void Controls::removeKeys(const Action& action, const std::vector<int>& keys) {
    removeInputs(action, [&](const FlxActionInput& input) {
        return input.device == FlxInputDevice::KEYBOARD && contains(keys, input.inputID);
    });
}

void Controls::addButtons(const Action& action, const std::vector<int>& buttons, FlxInputState state,
                          int id) {
    for (int button : buttons) action->addGamepad(button, state, id);
}

// Only the given gamepad's inputs are removed, so other pads bound to the same action keep theirs.
// A gamepadID of -1 takes the listed buttons from all pads.
void Controls::removeButtons(const Action& action, int gamepadID, const std::vector<int>& buttons) {
    removeInputs(action, [&](const FlxActionInput& input) {
        return isGamepad(input, gamepadID) && contains(buttons, input.inputID);
    });
}

// A deviceID of -1 stands for any gamepad. Otherwise the ids must be equal: asking for 1 accepts
// an input of pad 1 and refuses one of pad 0.
bool Controls::isGamepad(const FlxActionInput& input, int deviceID) {
    return input.device == FlxInputDevice::GAMEPAD && (deviceID == -1 || deviceID == input.deviceID);
}

// For keys, device.id plays no part, as the keyboard counts as a single device.
bool Controls::isDevice(const FlxActionInput& input, Device device) {
    if (device.kind == Device::Keys) return input.device == FlxInputDevice::KEYBOARD;
    return isGamepad(input, device.id);
}

void Controls::bindKeys(Control control, const std::vector<int>& keys) {
    // The list is copied first, so the same keys reach every action even if the caller's vector
    // changes meanwhile.
    const std::vector<int> copy = keys;
    forEachBound(control, [&](const Action& action, FlxInputState state) { addKeys(action, copy, state); });
}

// Undoes bindKeys for the listed keys on all actions of the control, so no released or pressed
// action keeps a key that the held one has lost.
void Controls::unbindKeys(Control control, const std::vector<int>& keys) {
    const std::vector<int> copy = keys;
    forEachBound(control, [&](const Action& action, FlxInputState) { removeKeys(action, copy); });
}

// Doesn't record the pad in gamepadsAdded; addGamepad does that.
void Controls::bindButtons(Control control, int id, const std::vector<int>& buttons) {
    forEachBound(control,
                 [&](const Action& action, FlxInputState state) { addButtons(action, buttons, state, id); });
}

void Controls::unbindButtons(Control control, int gamepadID, const std::vector<int>& buttons) {
    forEachBound(control,
                 [&](const Action& action, FlxInputState) { removeButtons(action, gamepadID, buttons); });
}

void Controls::replaceBinding(Control control, Device device, std::optional<int> toAdd,
                              std::optional<int> toRemove) {
    // Equal values, including two nullopts, leave the binding as it is. With only toAdd set, the
    // call just binds; with only toRemove set, it just unbinds.
    if (toAdd == toRemove) return;
    if (device.kind == Device::Keys) {
        if (toRemove) unbindKeys(control, {*toRemove});
        if (toAdd) bindKeys(control, {*toAdd});
    } else {
        if (toRemove) unbindButtons(control, device.id, {*toRemove});
        if (toAdd) bindButtons(control, device.id, {*toAdd});
    }
}

// Strips the keyboard inputs but leaves keyboardScheme unchanged. setKeyboardScheme does both, so
// the recorded scheme stays true to the bindings.
void Controls::removeKeyboard() {
    for (const Action& action : digitalActions) {
        removeInputs(action,
                     [](const FlxActionInput& input) { return input.device == FlxInputDevice::KEYBOARD; });
    }
}

void Controls::addGamepad(int id, const GamepadMap& buttonMap) {
    // The id is recorded so that copyFrom can carry the pad over to another set. Controls missing
    // from buttonMap get no buttons.
    gamepadsAdded.push_back(id);
    for (const auto& [control, buttons] : buttonMap) bindButtons(control, id, buttons);
}

void Controls::removeGamepad(int deviceID) {
    for (const Action& action : digitalActions) {
        removeInputs(action, [&](const FlxActionInput& input) { return isGamepad(input, deviceID); });
    }
    auto found = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), deviceID);
    // The check is required, because erasing end() is undefined behaviour, and a pad bound only
    // through bindButtons is not in the list.
    if (found != gamepadsAdded.end()) gamepadsAdded.erase(found);
}

// For keys, the default reset removes the keyboard inputs, and the None scheme then binds nothing
// in their place.
void Controls::removeDevice(Device device) {
    if (device.kind == Device::Keys)
        setKeyboardScheme(KeyboardScheme::None);
    else
        removeGamepad(device.id);
}

// Adds to the bindings already here and removes none. Actions are paired by name, and a name this
// set lacks is skipped. Without a device every input is taken; with one, only the inputs isDevice
// accepts.
void Controls::copyFrom(const Controls& controls, std::optional<Device> device) {
    for (const auto& [actionName, action] : controls.byName) {
        auto mine = byName.find(actionName);
        if (mine == byName.end()) continue;
        for (const auto& input : action->inputs) {
            if (!device || isDevice(*input, *device)) mine->second->addInput(input);
        }
    }
    if (!device) {
        for (int id : controls.gamepadsAdded) {
            // Skips pads already recorded, so merging {0, 1} into {0} gives {0, 1}.
            if (!contains(gamepadsAdded, id)) gamepadsAdded.push_back(id);
        }
        mergeKeyboardScheme(controls.keyboardScheme);
    } else if (device->kind == Device::Keys) {
        mergeKeyboardScheme(controls.keyboardScheme);
    } else {
        gamepadsAdded.push_back(device->id);
    }
}

void Controls::copyTo(Controls& controls, std::optional<Device> device) const {
    controls.copyFrom(*this, device);
}

// Only updates the recorded scheme; the inputs are copied separately by copyFrom. None changes
// nothing, and a set without a scheme takes the incoming one. Any other mix becomes Custom, even
// Solo merged with Solo, since the result may no longer be a plain scheme.
void Controls::mergeKeyboardScheme(KeyboardScheme scheme) {
    if (scheme.kind == KeyboardScheme::None) return;
    keyboardScheme = (keyboardScheme.kind == KeyboardScheme::None) ? scheme : KeyboardScheme::Custom;
}

// The list is taken by value and extended, so results can be gathered over several calls: passing
// {5} for a control bound to key 7 returns {5, 7}. Inputs come from the control's main action
// only, so a key isn't listed once per state.
std::vector<int> Controls::getInputsFor(Control control, Device device, std::vector<int> list) const {
    Action action = getActionFromControl(control);
    for (const auto& input : action->inputs) {
        bool take = device.kind == Device::Keys ? input->device == FlxInputDevice::KEYBOARD
                                                : input->deviceID == device.id;
        if (take) list.push_back(input->inputID);
    }
    return list;
}

std::string Controls::getDialogueName(const Action& action) {
    if (!action || action->inputs.empty()) return "";
    // Only the first input is shown, so binding order decides which key or button the player reads
    // about.
    const FlxActionInput& input = *action->inputs.front();
    // An id without a name shows as the word null, so the brackets are never empty.
    auto nameOr = [](std::string text) { return text.empty() ? std::string("null") : text; };
    switch (input.device) {
    case FlxInputDevice::KEYBOARD:
        return "[" + nameOr(FlxKey::toString(input.inputID)) + "]";
    case FlxInputDevice::GAMEPAD:
        return "(" + nameOr(FlxGamepadInputID::toString(input.inputID)) + ")";
    default:
        // Inputs from devices other than keyboard and gamepad can't be displayed, so an action
        // with such an input first must not be passed here.
        throw std::runtime_error("unhandled device: " + toString(input.device));
    }
}

std::string Controls::getDialogueNameFromToken(const std::string& token) const {
    std::string upper = token;
    // controlFromName matches upper case only, so "accept" has to become "ACCEPT". The unsigned
    // char parameter matters because std::toupper is undefined for negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    std::optional<Control> control = controlFromName(upper);
    if (!control) {
        trace("No control named " + token);
        return "";
    }
    return getDialogueName(getActionFromControl(*control));
}

// With reset false, the new keys join those already bound. The scheme is recorded even when it
// binds nothing.
void Controls::setKeyboardScheme(KeyboardScheme scheme, bool reset) {
    if (reset) removeKeyboard();
    keyboardScheme = scheme;
    switch (scheme.kind) {
    case KeyboardScheme::Solo: {
        // Pairs the names used in ClientPrefs::keyBinds with controls. The table is static, but
        // the keys are looked up on each call, so changed preferences take effect only when the
        // scheme is set again.
        static const std::pair<const char*, Control> SOLO[] = {
            {"ui_up", Control::UI_UP},         {"ui_down", Control::UI_DOWN},
            {"ui_left", Control::UI_LEFT},     {"ui_right", Control::UI_RIGHT},
            {"note_up", Control::NOTE_UP},     {"note_down", Control::NOTE_DOWN},
            {"note_left", Control::NOTE_LEFT}, {"note_right", Control::NOTE_RIGHT},
            {"accept", Control::ACCEPT},       {"back", Control::BACK},
            {"pause", Control::PAUSE},         {"reset", Control::RESET},
        };
        for (const auto& [bindName, control] : SOLO) {
            auto keys = ClientPrefs::keyBinds.find(bindName);
            // A bind that is missing from the preferences, or has no key list, leaves its control
            // without keys.
            if (keys != ClientPrefs::keyBinds.end() && keys->second) bindKeys(control, *keys->second);
        }
        break;
    }
    case KeyboardScheme::Duo: {
        using K = FlxKey;
        struct Row {
            Control control;
            std::vector<int> first, second;
        };
        // Splits one keyboard between two players. Within a half, the menu and note directions
        // share keys: W drives both UI_UP and NOTE_UP.
        static const Row DUO[] = {
            {Control::UI_UP, {K::W}, {K::UP}},       {Control::UI_DOWN, {K::S}, {K::DOWN}},
            {Control::UI_LEFT, {K::A}, {K::LEFT}},   {Control::UI_RIGHT, {K::D}, {K::RIGHT}},
            {Control::NOTE_UP, {K::W}, {K::UP}},     {Control::NOTE_DOWN, {K::S}, {K::DOWN}},
            {Control::NOTE_LEFT, {K::A}, {K::LEFT}}, {Control::NOTE_RIGHT, {K::D}, {K::RIGHT}},
            {Control::ACCEPT, {K::G, K::Z}, {K::O}}, {Control::BACK, {K::H, K::X}, {K::P}},
            {Control::PAUSE, {K::ONE}, {K::ENTER}},  {Control::RESET, {K::R}, {K::BACKSPACE}},
        };
        // scheme.first selects the half, so for ACCEPT one player gets G and Z and the other gets
        // O.
        for (const Row& row : DUO) bindKeys(row.control, scheme.first ? row.first : row.second);
        break;
    }
    // Neither scheme binds keys. With reset left at true, choosing one of them therefore leaves
    // the set without keyboard input.
    case KeyboardScheme::None:
    case KeyboardScheme::Custom:
        break;
    }
}

// Buttons may serve several controls: START triggers both ACCEPT and PAUSE, and A both ACCEPT and
// NOTE_DOWN. Code that polls both controls in one state will see both fire on a single press.
const Controls::GamepadMap& Controls::defaultGamepadMap() {
    using B = FlxGamepadInputID;
    static const GamepadMap MAP = {
        {Control::ACCEPT, {B::A, B::START}},
        {Control::BACK, {B::B}},
        {Control::UI_UP, {B::DPAD_UP, B::LEFT_STICK_DIGITAL_UP}},
        {Control::UI_DOWN, {B::DPAD_DOWN, B::LEFT_STICK_DIGITAL_DOWN}},
        {Control::UI_LEFT, {B::DPAD_LEFT, B::LEFT_STICK_DIGITAL_LEFT}},
        {Control::UI_RIGHT, {B::DPAD_RIGHT, B::LEFT_STICK_DIGITAL_RIGHT}},
        {Control::NOTE_UP, {B::DPAD_UP, B::LEFT_STICK_DIGITAL_UP, B::RIGHT_STICK_DIGITAL_UP, B::Y}},
        {Control::NOTE_DOWN, {B::DPAD_DOWN, B::LEFT_STICK_DIGITAL_DOWN, B::RIGHT_STICK_DIGITAL_DOWN, B::A}},
        {Control::NOTE_LEFT, {B::DPAD_LEFT, B::LEFT_STICK_DIGITAL_LEFT, B::RIGHT_STICK_DIGITAL_LEFT, B::X}},
        {Control::NOTE_RIGHT,
         {B::DPAD_RIGHT, B::LEFT_STICK_DIGITAL_RIGHT, B::RIGHT_STICK_DIGITAL_RIGHT, B::B}},
        {Control::PAUSE, {B::START}},
        {Control::RESET, {B::LEFT_STICK_CLICK}},
    };
    return MAP;
}

void Controls::addDefaultGamepad(int id) {
    addGamepad(id, defaultGamepadMap());
}

void Controls::update() {
    FlxActionSet::update();
}

void Controls::init() {
    // The static owner keeps the manager alive until the program ends, which matters because
    // FlxG::inputs receives only a raw pointer.
    static auto manager = std::make_unique<FlxActionManager>();
    static bool added = false;
    // Makes repeated calls harmless: the manager is added on the first one only.
    if (!added) {
        FlxG::inputs.add(manager.get());
        added = true;
    }
}
