/*
 * Feeds injected keyboard, mouse and pad events into the global devices, either at once through
 * the direct calls or later from a queue ordered by step. schedule() inserts into the queue and
 * applyBefore() takes out what is due, handing each event to apply(), which picks the matching
 * call. Key events get a character and modifier flags worked out from the keyboard's current
 * state. The queue and the pad counter are static, so the whole program shares them.
 */
#include "input/HeadlessInput.h"

#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"

#include <algorithm>

namespace {

// Device keys of injected pads stay clear of SDL instance ids (small non-negative numbers).
constexpr int PAD_KEY_BASE = 1 << 24;

int& nextPad() {
    static int n = 0;
    return n;
}

std::vector<std::pair<std::uint64_t, HeadlessInput::Event>>& script() {
    static std::vector<std::pair<std::uint64_t, HeadlessInput::Event>> s;
    return s;
}

bool shiftHeld() {
    return FlxG::keys.pressed(FlxKey::SHIFT);
}
bool ctrlHeld() {
    return FlxG::keys.pressed(FlxKey::CONTROL);
}
bool altHeld() {
    return FlxG::keys.pressed(FlxKey::ALT);
}

std::uint32_t charOf(int keyCode) {
    // Letter codes serve as upper-case ASCII here, so adding 32 gives lower case: 65 becomes 97.
    // Digits and space below ignore shift.
    if (keyCode >= FlxKey::A && keyCode <= FlxKey::Z)
        return static_cast<std::uint32_t>(shiftHeld() ? keyCode : keyCode + 32);
    if ((keyCode >= FlxKey::ZERO && keyCode <= FlxKey::NINE) || keyCode == FlxKey::SPACE)
        return static_cast<std::uint32_t>(keyCode);
    if (keyCode == FlxKey::ENTER || keyCode == FlxKey::BACKSPACE || keyCode == FlxKey::TAB ||
        keyCode == FlxKey::ESCAPE)
        return static_cast<std::uint32_t>(keyCode);
    return 0;
}

} // namespace

void HeadlessInput::keyDown(int keyCode, bool repeat) {
    // Character and modifiers are read before the event changes the key state, so a first press of
    // SHIFT reports shift as false and its release reports true.
    FlxG::keys.onKeyDown(keyCode, repeat, charOf(keyCode), shiftHeld(), ctrlHeld(), altHeld());
}

void HeadlessInput::keyUp(int keyCode) {
    FlxG::keys.onKeyUp(keyCode, charOf(keyCode), shiftHeld(), ctrlHeld(), altHeld());
}

void HeadlessInput::text(const std::string& utf8) {
    FlxG::keys.onTextInput(utf8);
}
void HeadlessInput::mouseMove(double gameX, double gameY) {
    FlxG::mouse.onMove(gameX, gameY);
}
void HeadlessInput::mouseDown(int button) {
    FlxG::mouse.onButton(button, true);
}
void HeadlessInput::mouseUp(int button) {
    FlxG::mouse.onButton(button, false);
}
void HeadlessInput::mouseWheel(int delta) {
    FlxG::mouse.onWheel(delta);
}

int HeadlessInput::padConnect(const std::string& name) {
    int pad = nextPad()++;
    FlxG::gamepads.deviceAdded(PAD_KEY_BASE + pad, name);
    return pad;
}

void HeadlessInput::padDisconnect(int pad) {
    FlxG::gamepads.deviceRemoved(PAD_KEY_BASE + pad);
}

void HeadlessInput::padButton(int pad, int inputID, bool down) {
    FlxG::gamepads.buttonEvent(PAD_KEY_BASE + pad, inputID, down);
}

void HeadlessInput::padAxis(int pad, FlxGamepad::Axis axis, double value) {
    FlxG::gamepads.axisEvent(PAD_KEY_BASE + pad, axis, value);
}

void HeadlessInput::apply(const Event& e) {
    using K = Event::Kind;
    switch (e.kind) {
    case K::KEY_DOWN:
        keyDown(e.code, e.repeat);
        break;
    case K::KEY_UP:
        keyUp(e.code);
        break;
    case K::TEXT:
        text(e.text);
        break;
    case K::MOUSE_MOVE:
        mouseMove(e.x, e.y);
        break;
    case K::MOUSE_DOWN:
        mouseDown(e.code);
        break;
    case K::MOUSE_UP:
        mouseUp(e.code);
        break;
    case K::MOUSE_WHEEL:
        mouseWheel(e.code);
        break;
    // A scripted connect names its pad number explicitly so the script stays self-contained.
    case K::PAD_CONNECT:
        FlxG::gamepads.deviceAdded(PAD_KEY_BASE + e.pad, e.text.empty() ? "Virtual pad" : e.text);
        // Keeps later padConnect() calls off this number: a scripted pad 3 raises a counter of 0
        // to 4, while a counter already higher stays as it is.
        nextPad() = std::max(nextPad(), e.pad + 1);
        break;
    case K::PAD_DISCONNECT:
        padDisconnect(e.pad);
        break;
    case K::PAD_BUTTON_DOWN:
        padButton(e.pad, e.code, true);
        break;
    case K::PAD_BUTTON_UP:
        padButton(e.pad, e.code, false);
        break;
    case K::PAD_AXIS:
        padAxis(e.pad, static_cast<FlxGamepad::Axis>(e.code), e.x);
        break;
    }
}

void HeadlessInput::schedule(std::uint64_t step, Event event) {
    auto& s = script();
    // Stable insert: events of one step keep the order they were queued in.
    auto at = std::upper_bound(s.begin(), s.end(), step,
                               [](std::uint64_t v, const auto& e) { return v < e.first; });
    // With queued steps 1, 2, 2, 5, a new event for step 2 goes in just before the 5.
    s.insert(at, {step, std::move(event)});
}

void HeadlessInput::applyBefore(std::uint64_t step) {
    auto& s = script();
    // Events for steps already past are due too, so one queued late is delivered at the next call,
    // not lost.
    while (!s.empty() && s.front().first <= step) {
        // Taken out of the queue before apply(), since a listener run by it may schedule or clear
        // events and so change the vector.
        Event e = std::move(s.front().second);
        s.erase(s.begin());
        apply(e);
    }
}

void HeadlessInput::clearScript() {
    // Drops waiting events only; keys held by events already applied stay held, and the pad
    // counter keeps its value.
    script().clear();
}
std::size_t HeadlessInput::pending() {
    return script().size();
}
