#include "input/actions/FlxActionInputDigitalKeyboard.h"

#include "input/FlxKeyboard.h"

FlxActionInputDigitalKeyboard::FlxActionInputDigitalKeyboard(int key, FlxInputState trigger)
    : FlxActionInput(FlxInputDevice::KEYBOARD, key, trigger, FlxInputDeviceID::FIRST_ACTIVE) {}

bool FlxActionInputDigitalKeyboard::check() const {
    // NONE never matches (FlxKeyboard answers false for it), so an unbound slot cannot fire.
    return !destroyed && FlxG::keys.checkStatus(inputID, trigger);
}
