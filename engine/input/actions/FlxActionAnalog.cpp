/*
 * Turns polled gamepad axes and mouse positions into per-step movement states, and combines
 * several such inputs into one action with x and y values. FlxActionAnalog::check() brings each
 * input up to date through updateOnce(), then asks the input's own check() whether its trigger
 * state holds. Action and input each compare the keyboard's step counter with their own lastStep,
 * so repeated calls within a step reuse the first result unless the action's input list has
 * changed.
 */
#include "input/actions/FlxActionAnalog.h"

#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"

#include <algorithm>

FlxActionInputAnalog::FlxActionInputAnalog(Source source, int inputID, FlxAnalogState trigger,
                                           FlxAnalogAxis axis, int deviceID)
    : source(source), inputID(inputID), trigger(trigger), axis(axis), deviceID(deviceID) {}

// An input may be held by several actions; a second update in one step would copy movedX into
// wasMovedX and wipe out the JUST_* edge.
void FlxActionInputAnalog::updateOnce() {
    std::uint64_t step = FlxG::keys.stepCount();
    if (step == lastStep) return;
    lastStep = step;
    update();
}

void FlxActionInputAnalog::update() {
    wasMovedX = movedX;
    wasMovedY = movedY;
    x = y = 0;
    if (source == Source::MOUSE_MOTION) {
        FlxPoint p = FlxG::mouse.getGamePosition();
        // The first sample only records a position and counts as no motion; after that, going from
        // 100 to 104 gives x = 4.
        if (haveMouse) {
            x = p.x - lastMouseX;
            y = p.y - lastMouseY;
        }
        lastMouseX = p.x;
        lastMouseY = p.y;
        haveMouse = true;
    } else {
        Ref<FlxGamepad> pad;
        if (deviceID == FlxInputDeviceID::FIRST_ACTIVE)
            pad = FlxG::gamepads.getFirstActiveGamepad();
        else if (deviceID == FlxInputDeviceID::ALL)
            pad = FlxG::gamepads.firstActive();
        else
            pad = FlxG::gamepads.getByID(deviceID);
        // Without a pad x and y stay 0, so the input reads as stopped.
        if (pad) {
            if (source == Source::GAMEPAD_TRIGGER) {
                // A trigger has a single axis: y stays 0, so with Y or BOTH it never counts as
                // moved.
                x = pad->getAxis(inputID);
            } else {
                x = pad->getXAxis(inputID);
                y = pad->getYAxis(inputID);
            }
        }
    }
    movedX = x != 0;
    movedY = y != 0;
}

bool FlxActionInputAnalog::check() const {
    if (destroyed) return false;
    // The same axis rule judges this step and the previous one: with x = 3 and y = 0, EITHER
    // counts as moved but BOTH does not.
    auto moved = [&](bool mx, bool my) {
        switch (axis) {
        case FlxAnalogAxis::X:
            return mx;
        case FlxAnalogAxis::Y:
            return my;
        case FlxAnalogAxis::EITHER:
            return mx || my;
        case FlxAnalogAxis::BOTH:
            return mx && my;
        }
        return false;
    };
    bool now = moved(movedX, movedY);
    bool before = moved(wasMovedX, wasMovedY);
    switch (trigger) {
    case FlxAnalogState::MOVED:
        return now;
    case FlxAnalogState::JUST_MOVED:
        return now && !before;
    case FlxAnalogState::STOPPED:
        return !now;
    case FlxAnalogState::JUST_STOPPED:
        return !now && before;
    }
    return false;
}

FlxActionAnalog::FlxActionAnalog(std::string name, Callback callback)
    : name(std::move(name)), callback(std::move(callback)) {}

FlxActionAnalog& FlxActionAnalog::addGamepad(int inputID, FlxAnalogState trigger, FlxAnalogAxis axis,
                                             int gamepadID) {
    bool isTrigger =
        inputID == FlxGamepadInputID::LEFT_TRIGGER || inputID == FlxGamepadInputID::RIGHT_TRIGGER;
    auto source = isTrigger ? FlxActionInputAnalog::Source::GAMEPAD_TRIGGER
                            : FlxActionInputAnalog::Source::GAMEPAD_STICK;
    return addInput(make<FlxActionInputAnalog>(source, inputID, trigger, axis, gamepadID));
}

FlxActionAnalog& FlxActionAnalog::addMouseMotion(FlxAnalogState trigger, FlxAnalogAxis axis) {
    return addInput(make<FlxActionInputAnalog>(FlxActionInputAnalog::Source::MOUSE_MOTION, -1, trigger, axis,
                                               FlxInputDeviceID::FIRST_ACTIVE));
}

FlxActionAnalog& FlxActionAnalog::addInput(Ref<FlxActionInputAnalog> input) {
    if (!input || destroyed) return *this;
    if (std::find(inputs.begin(), inputs.end(), input) == inputs.end()) inputs.push_back(std::move(input));
    // Drops the cached answer so that a check() later in this step takes the new input into
    // account.
    lastStep = UINT64_MAX;
    return *this;
}

void FlxActionAnalog::remove(const Ref<FlxActionInputAnalog>& input, bool destroy) {
    auto it = std::find(inputs.begin(), inputs.end(), input);
    if (it == inputs.end()) return;
    // Other actions sharing the input drop it at their next evaluation.
    if (destroy && *it) (*it)->destroyed = true;
    inputs.erase(it);
    lastStep = UINT64_MAX;
}

void FlxActionAnalog::removeAll(bool destroy) {
    if (destroy)
        for (auto& input : inputs)
            if (input) input->destroyed = true;
    inputs.clear();
    lastStep = UINT64_MAX;
}

bool FlxActionAnalog::check() {
    if (destroyed) return false;
    std::uint64_t step = FlxG::keys.stepCount();
    if (step == lastStep) return triggered;
    lastStep = step;
    triggered = false;
    x = y = 0;
    // The loop below dereferences without a test, so null inputs must go first.
    std::erase_if(inputs, [](const Ref<FlxActionInputAnalog>& in) { return !in || in->destroyed; });
    for (auto& input : inputs) {
        input->updateOnce();
        // The first triggered input in list order supplies x and y; later ones are still updated
        // to keep their movement history.
        if (!triggered && input->check()) {
            triggered = true;
            x = input->x;
            y = input->y;
        }
    }
    if (triggered && callback) callback(*this);
    return triggered;
}

void FlxActionAnalog::destroy() {
    if (destroyed) return;
    removeAll(true);
    callback = nullptr;
    destroyed = true;
}
