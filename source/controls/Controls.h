#pragma once
// The action set of one player: 28 digital actions (held, just pressed and just released for each of
// the eight direction controls; just pressed for the four commands), fed by keyboard schemes and
// gamepads, with binding, copying and listing operations.

#include "controls/Control.h"
#include "controls/Device.h"
#include "controls/KeyboardScheme.h"

#include "input/actions/FlxActionSet.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Controls : public FlxActionSet {
public:
    using Action = Ref<FlxActionDigital>;
    using GamepadMap = std::vector<std::pair<Control, std::vector<int>>>;

    explicit Controls(const std::string& name, KeyboardScheme scheme = KeyboardScheme::None);

    Action _ui_up, _ui_left, _ui_right, _ui_down;
    Action _ui_upP, _ui_leftP, _ui_rightP, _ui_downP;
    Action _ui_upR, _ui_leftR, _ui_rightR, _ui_downR;
    Action _note_up, _note_left, _note_right, _note_down;
    Action _note_upP, _note_leftP, _note_rightP, _note_downP;
    Action _note_upR, _note_leftR, _note_rightR, _note_downR;
    Action _accept, _back, _pause, _reset;

    std::map<std::string, Action> byName;
    std::vector<int> gamepadsAdded;
    KeyboardScheme keyboardScheme = KeyboardScheme::None;

    // The 28 queries: true when an input of the action is in its state this step.
    bool UI_UP() { return _ui_up->check(); }
    bool UI_LEFT() { return _ui_left->check(); }
    bool UI_RIGHT() { return _ui_right->check(); }
    bool UI_DOWN() { return _ui_down->check(); }
    bool UI_UP_P() { return _ui_upP->check(); }
    bool UI_LEFT_P() { return _ui_leftP->check(); }
    bool UI_RIGHT_P() { return _ui_rightP->check(); }
    bool UI_DOWN_P() { return _ui_downP->check(); }
    bool UI_UP_R() { return _ui_upR->check(); }
    bool UI_LEFT_R() { return _ui_leftR->check(); }
    bool UI_RIGHT_R() { return _ui_rightR->check(); }
    bool UI_DOWN_R() { return _ui_downR->check(); }
    bool NOTE_UP() { return _note_up->check(); }
    bool NOTE_LEFT() { return _note_left->check(); }
    bool NOTE_RIGHT() { return _note_right->check(); }
    bool NOTE_DOWN() { return _note_down->check(); }
    bool NOTE_UP_P() { return _note_upP->check(); }
    bool NOTE_LEFT_P() { return _note_leftP->check(); }
    bool NOTE_RIGHT_P() { return _note_rightP->check(); }
    bool NOTE_DOWN_P() { return _note_downP->check(); }
    bool NOTE_UP_R() { return _note_upR->check(); }
    bool NOTE_LEFT_R() { return _note_leftR->check(); }
    bool NOTE_RIGHT_R() { return _note_rightR->check(); }
    bool NOTE_DOWN_R() { return _note_downR->check(); }
    bool ACCEPT() { return _accept->check(); }
    bool BACK() { return _back->check(); }
    bool PAUSE() { return _pause->check(); }
    bool RESET() { return _reset->check(); }
    // A query by its property name ("UI_UP_P", "ACCEPT", ...), for scripts; nullopt for other names.
    std::optional<bool> checkProperty(std::string_view property);

    // The action stored under an action name ("ui_up-press"); false for other names.
    bool checkByName(const std::string& name);
    Action getActionFromControl(Control control) const;
    // (held, PRESSED), (just pressed, JUST_PRESSED), (just released, JUST_RELEASED) for a direction;
    // (its action, JUST_PRESSED) for a command.
    void forEachBound(Control control, const std::function<void(const Action&, FlxInputState)>& func) const;

    static void addKeys(const Action& action, const std::vector<int>& keys, FlxInputState state);
    static void removeKeys(const Action& action, const std::vector<int>& keys);
    static void addButtons(const Action& action, const std::vector<int>& buttons, FlxInputState state,
                           int id);
    static void removeButtons(const Action& action, int gamepadID, const std::vector<int>& buttons);
    static bool isGamepad(const FlxActionInput& input, int deviceID);
    static bool isDevice(const FlxActionInput& input, Device device);

    void bindKeys(Control control, const std::vector<int>& keys);
    void unbindKeys(Control control, const std::vector<int>& keys);
    void bindButtons(Control control, int id, const std::vector<int>& buttons);
    void unbindButtons(Control control, int gamepadID, const std::vector<int>& buttons);
    void replaceBinding(Control control, Device device, std::optional<int> toAdd,
                        std::optional<int> toRemove);

    void removeKeyboard();
    void addGamepad(int id, const GamepadMap& buttonMap);
    void addGamepadLiteral(int id, const GamepadMap& buttonMap) { addGamepad(id, buttonMap); }
    void removeGamepad(int deviceID = -1);
    void removeDevice(Device device);

    void copyFrom(const Controls& controls, std::optional<Device> device = std::nullopt);
    void copyTo(Controls& controls, std::optional<Device> device = std::nullopt) const;
    void mergeKeyboardScheme(KeyboardScheme scheme);

    std::vector<int> getInputsFor(Control control, Device device, std::vector<int> list = {}) const;
    // "[SPACE]" for a key, "(A)" for a button; "" for an action without inputs.
    static std::string getDialogueName(const Action& action);
    // The display text of the first input of the named control ("accept" -> ACCEPT's first input);
    // a text that names no control gives "" (traced), since dialogue files pass these tokens.
    std::string getDialogueNameFromToken(const std::string& token) const;

    // Binds the keyboard for a scheme; with reset, the keyboard inputs present are removed first.
    void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);
    // Attaches gamepad `id` with the default button map.
    void addDefaultGamepad(int id);
    static const GamepadMap& defaultGamepadMap();

    void update() override;

    // Registers an engine action manager with the engine's inputs (the sets do not need it).
    static void init();
};
