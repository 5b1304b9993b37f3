/*
 * Turns a device kind into its upper-case name; the switch has no default, so a value outside the
 * enum drops to the final return and reads "NONE".
 */
#include "input/FlxInputDevice.h"

std::string toString(FlxInputDevice device) {
    switch (device) {
    case FlxInputDevice::KEYBOARD:
        return "KEYBOARD";
    case FlxInputDevice::MOUSE:
        return "MOUSE";
    case FlxInputDevice::TOUCH:
        return "TOUCH";
    case FlxInputDevice::GAMEPAD:
        return "GAMEPAD";
    case FlxInputDevice::OTHER:
        return "OTHER";
    case FlxInputDevice::ALL:
        return "ALL";
    case FlxInputDevice::NONE:
        return "NONE";
    }
    return "NONE";
}
