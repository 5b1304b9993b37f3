/*
 * Polls a pad button once per step and feeds the result into a private button, whose state check()
 * compares with the trigger.
 */
#include "input/actions/FlxActionInputDigitalGamepad.h"

#include "input/FlxGamepadManager.h"

FlxActionInputDigitalGamepad::FlxActionInputDigitalGamepad(int inputID, FlxInputState trigger, int gamepadID)
    : FlxActionInput(FlxInputDevice::GAMEPAD, inputID, trigger, gamepadID) {}

void FlxActionInputDigitalGamepad::update() {
    // Stays false when no pad is found, so a button held on a pad that goes away is released, not
    // left down.
    bool down = false;
    if (deviceID == FlxInputDeviceID::ALL) {
        down = FlxG::gamepads.anyPressed(inputID);
    } else if (deviceID == FlxInputDeviceID::FIRST_ACTIVE) {
        auto pad = FlxG::gamepads.getFirstActiveGamepad();
        down = pad && pad->pressed(inputID);
    } else if (auto pad = FlxG::gamepads.getByID(deviceID)) {
        down = pad->pressed(inputID);
    }
    if (down)
        button.press();
    else
        button.release();
    button.update();
}

bool FlxActionInputDigitalGamepad::check() const {
    return !destroyed && matchesTrigger(trigger, button.current);
}
