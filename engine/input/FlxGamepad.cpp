/*
 * Holds the latest raw button and axis values of a pad and derives button states from them once
 * per step. The raw setters only store; update() reads them through rawPressed(), which folds
 * sticks, triggers and the d-pad into on/off controls, and presses or releases each button.
 * Queries by state go through checkStatus() and see the last update(), while the axis getters read
 * the stored values directly and so change as soon as an event arrives.
 */
#include "input/FlxGamepad.h"

#include <algorithm>
#include <cmath>

using G = FlxGamepadInputID;

FlxGamepad::FlxGamepad(int id, std::string name) : id(id), name(std::move(name)) {
    for (int i = 0; i <= G::MAX_ID; ++i) buttons[i].ID = i;
}

namespace {
// Ids with a name; asked for on every query, so looked up once.
bool isControl(int inputID) {
    // Ids 22 to 25 lie within the range but have no name, so they are not controls and both
    // queries and update() pass over them.
    static const auto named = [] {
        std::array<bool, G::MAX_ID + 1> t{};
        for (int i = 0; i <= G::MAX_ID; ++i) t[i] = !G::toString(i).empty();
        return t;
    }();
    return inputID >= 0 && inputID <= G::MAX_ID && named[inputID];
}
} // namespace

bool FlxGamepad::checkStatus(int inputID, FlxInputState state) const {
    // Asks whether at least one control is in the state, so ANY with RELEASED is true as soon as a
    // single control is up, not when the whole pad is idle.
    if (inputID == G::ANY) {
        for (int i = 0; i <= G::MAX_ID; ++i)
            if (isControl(i) && buttons[i].hasState(state)) return true;
        return false;
    }
    if (!isControl(inputID)) return false;
    return buttons[inputID].hasState(state);
}

bool FlxGamepad::anyPressed(const std::vector<int>& ids) const {
    return std::any_of(ids.begin(), ids.end(), [&](int i) { return pressed(i); });
}
bool FlxGamepad::anyJustPressed(const std::vector<int>& ids) const {
    return std::any_of(ids.begin(), ids.end(), [&](int i) { return justPressed(i); });
}
bool FlxGamepad::anyJustReleased(const std::vector<int>& ids) const {
    return std::any_of(ids.begin(), ids.end(), [&](int i) { return justReleased(i); });
}

bool FlxGamepad::anyInput() const {
    return checkStatus(G::ANY, FlxInputState::PRESSED) || checkStatus(G::ANY, FlxInputState::JUST_RELEASED);
}

namespace {
// The lowest id wins. A pulled left trigger presses both LEFT_TRIGGER_BUTTON (15) and LEFT_TRIGGER
// (17), so 15 is returned; likewise a d-pad direction comes before DPAD.
int firstIn(const FlxGamepad& pad, FlxInputState state) {
    for (int i = 0; i <= G::MAX_ID; ++i)
        if (pad.checkStatus(i, state)) return i;
    return -1;
}
} // namespace

int FlxGamepad::firstPressedID() const {
    return firstIn(*this, FlxInputState::PRESSED);
}
int FlxGamepad::firstJustPressedID() const {
    return firstIn(*this, FlxInputState::JUST_PRESSED);
}
int FlxGamepad::firstJustReleasedID() const {
    return firstIn(*this, FlxInputState::JUST_RELEASED);
}

double FlxGamepad::deadZoned(double v) const {
    return std::fabs(v) > deadZone ? v : 0.0;
}

// Only the two analog trigger ids have a value here; sticks are read with getXAxis() and
// getYAxis().
double FlxGamepad::getAxis(int inputID) const {
    switch (inputID) {
    case G::LEFT_TRIGGER:
        return deadZoned(axes[static_cast<int>(Axis::LEFT_TRIGGER)]);
    case G::RIGHT_TRIGGER:
        return deadZoned(axes[static_cast<int>(Axis::RIGHT_TRIGGER)]);
    default:
        return 0.0;
    }
}

double FlxGamepad::getXAxis(int stickID) const {
    if (stickID == G::LEFT_ANALOG_STICK) return deadZoned(axes[static_cast<int>(Axis::LEFT_X)]);
    if (stickID == G::RIGHT_ANALOG_STICK) return deadZoned(axes[static_cast<int>(Axis::RIGHT_X)]);
    return 0.0;
}

double FlxGamepad::getYAxis(int stickID) const {
    if (stickID == G::LEFT_ANALOG_STICK) return deadZoned(axes[static_cast<int>(Axis::LEFT_Y)]);
    if (stickID == G::RIGHT_ANALOG_STICK) return deadZoned(axes[static_cast<int>(Axis::RIGHT_Y)]);
    return 0.0;
}

void FlxGamepad::setButtonRaw(int inputID, bool down) {
    if (inputID >= 0 && inputID <= G::MAX_ID) raw[inputID] = down;
}

void FlxGamepad::setAxisRaw(Axis axis, double value) {
    int index = static_cast<int>(axis);
    // A NaN or infinite value is dropped and the axis keeps its last one; std::clamp would let a
    // NaN through.
    if (index < 0 || index >= static_cast<int>(Axis::COUNT) || !std::isfinite(value)) return;
    axes[index] = std::clamp(value, -1.0, 1.0);
}

// Gives the on/off value of a control at this moment, before the held filter. Directions compare
// the signed value with the dead zone, while whole sticks and triggers use the magnitude of each
// axis separately.
bool FlxGamepad::rawPressed(int inputID) const {
    auto past = [&](Axis a) { return std::fabs(axes[static_cast<int>(a)]) > deadZone; };
    auto axis = [&](Axis a) { return axes[static_cast<int>(a)]; };
    switch (inputID) {
    // Stick y grows downwards, as the controller layer reports it.
    case G::LEFT_STICK_DIGITAL_UP:
        return axis(Axis::LEFT_Y) < -deadZone;
    case G::LEFT_STICK_DIGITAL_DOWN:
        return axis(Axis::LEFT_Y) > deadZone;
    case G::LEFT_STICK_DIGITAL_LEFT:
        return axis(Axis::LEFT_X) < -deadZone;
    case G::LEFT_STICK_DIGITAL_RIGHT:
        return axis(Axis::LEFT_X) > deadZone;
    case G::RIGHT_STICK_DIGITAL_UP:
        return axis(Axis::RIGHT_Y) < -deadZone;
    case G::RIGHT_STICK_DIGITAL_DOWN:
        return axis(Axis::RIGHT_Y) > deadZone;
    case G::RIGHT_STICK_DIGITAL_LEFT:
        return axis(Axis::RIGHT_X) < -deadZone;
    case G::RIGHT_STICK_DIGITAL_RIGHT:
        return axis(Axis::RIGHT_X) > deadZone;
    case G::LEFT_TRIGGER:
    case G::LEFT_TRIGGER_BUTTON:
        // Either trigger id answers to the axis or to the digital button, so both ids work
        // whichever of the two the device sends.
        return past(Axis::LEFT_TRIGGER) || raw[G::LEFT_TRIGGER_BUTTON];
    case G::RIGHT_TRIGGER:
    case G::RIGHT_TRIGGER_BUTTON:
        return past(Axis::RIGHT_TRIGGER) || raw[G::RIGHT_TRIGGER_BUTTON];
    case G::LEFT_ANALOG_STICK:
        return past(Axis::LEFT_X) || past(Axis::LEFT_Y);
    case G::RIGHT_ANALOG_STICK:
        return past(Axis::RIGHT_X) || past(Axis::RIGHT_Y);
    case G::DPAD:
        return raw[G::DPAD_UP] || raw[G::DPAD_DOWN] || raw[G::DPAD_LEFT] || raw[G::DPAD_RIGHT];
    default:
        return inputID >= 0 && inputID <= G::MAX_ID && raw[inputID];
    }
}

void FlxGamepad::update() {
    for (int i = 0; i <= G::MAX_ID; ++i) {
        if (!isControl(i)) continue;
        // Apply the polled value first and age after, as a key event arriving before the step does.
        bool raw = connected && rawPressed(i);
        // Letting go ends the hold left by reset(). A button down through a reset stays up while
        // raw is true, clears held on the first step it is not, and counts on the next press. A
        // disconnected pad reads as not pressed, so its controls are released too.
        if (!raw) held[i] = false;
        bool down = raw && !held[i];
        if (down && !buttons[i].pressed())
            buttons[i].press();
        else if (!down && buttons[i].pressed())
            buttons[i].release();
        buttons[i].update();
    }
}

void FlxGamepad::reset() {
    // As with keys, a control still held through a reset counts again only after it is let go.
    for (int i = 0; i <= G::MAX_ID; ++i) {
        // The raw values are kept, since the device will not repeat an event for a button that is
        // still down; held masks them instead.
        buttons[i].release();
        held[i] = isControl(i) && rawPressed(i);
    }
}
