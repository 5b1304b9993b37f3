/*
 * Turns the sign of the wheel movement into a held or released button, which check() compares with
 * the trigger.
 */
#include "input/actions/FlxActionInputDigitalMouseWheel.h"

#include "input/FlxMouse.h"

FlxActionInputDigitalMouseWheel::FlxActionInputDigitalMouseWheel(bool positive, FlxInputState trigger)
    : FlxActionInput(FlxInputDevice::MOUSE, positive ? 1 : -1, trigger, FlxInputDeviceID::FIRST_ACTIVE),
      positive(positive) {}

void FlxActionInputDigitalMouseWheel::update() {
    int wheel = FlxG::mouse.wheel;
    // For the positive direction a wheel value of 2 presses the button; 0 or -1 releases it.
    bool turning = positive ? wheel > 0 : wheel < 0;
    if (turning)
        button.press();
    else
        button.release();
    button.update();
}

bool FlxActionInputDigitalMouseWheel::check() const {
    return !destroyed && matchesTrigger(trigger, button.current);
}
