#pragma once
// The kinds of device an action input reads.

#include <string>

enum class FlxInputDevice { KEYBOARD, MOUSE, TOUCH, GAMEPAD, OTHER, ALL, NONE };

// The upper-case name ("KEYBOARD", "GAMEPAD", ...), as shown in error texts.
std::string toString(FlxInputDevice device);

// Device ids for gamepad inputs (other ids are gamepad slots).
struct FlxInputDeviceID {
    static constexpr int FIRST_ACTIVE = -2;
    static constexpr int ALL = -1;
    static constexpr int NONE = -3;
};
