/*
 * Answers a trigger question straight from the current state of the global mouse; it keeps no
 * state between steps, so it needs no update() of its own.
 */
#include "input/actions/FlxActionInputDigitalMouse.h"

#include "input/FlxMouse.h"

FlxActionInputDigitalMouse::FlxActionInputDigitalMouse(int button, FlxInputState trigger)
    : FlxActionInput(FlxInputDevice::MOUSE, button, trigger, FlxInputDeviceID::FIRST_ACTIVE) {}

bool FlxActionInputDigitalMouse::check() const {
    if (destroyed) return false;
    const FlxMouse& m = FlxG::mouse;
    bool pressed, justPressed, justReleased;
    switch (inputID) {
    case LEFT:
        pressed = m.pressed(), justPressed = m.justPressed(), justReleased = m.justReleased();
        break;
    case RIGHT:
        pressed = m.pressedRight(), justPressed = m.justPressedRight(), justReleased = m.justReleasedRight();
        break;
    case MIDDLE:
        pressed = m.pressedMiddle(), justPressed = m.justPressedMiddle(),
        justReleased = m.justReleasedMiddle();
        break;
    // An unknown button id matches no trigger, not even RELEASED.
    default:
        return false;
    }
    switch (trigger) {
    case FlxInputState::PRESSED:
        return pressed;
    case FlxInputState::JUST_PRESSED:
        return justPressed;
    case FlxInputState::RELEASED:
        // The plain opposite of pressed, so it holds for as long as the button is up, not just in
        // the step it was let go.
        return !pressed;
    case FlxInputState::JUST_RELEASED:
        return justReleased;
    }
    return false;
}
