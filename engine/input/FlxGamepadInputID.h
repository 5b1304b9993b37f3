/*
 * Defines the control ids as plain integers, with lookups between ids and names. FlxGamepad uses
 * the non-negative ids directly as array indices, so their values carry meaning beyond being
 * distinct.
 */
#pragma once
// Engine gamepad control ids (the values saved bindings and action inputs use) and their names.

#include <map>
#include <string>
#include <string_view>

struct FlxGamepadInputID {
    // ANY and NONE are negative so that they can never be an index into the per-control arrays.
    static constexpr int ANY = -2;
    static constexpr int NONE = -1;
    static constexpr int A = 0, B = 1, X = 2, Y = 3, LEFT_SHOULDER = 4, RIGHT_SHOULDER = 5, BACK = 6,
                         START = 7, LEFT_STICK_CLICK = 8, RIGHT_STICK_CLICK = 9, GUIDE = 10, DPAD_UP = 11,
                         DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14, LEFT_TRIGGER_BUTTON = 15,
                         RIGHT_TRIGGER_BUTTON = 16, LEFT_TRIGGER = 17, RIGHT_TRIGGER = 18,
                         LEFT_ANALOG_STICK = 19, RIGHT_ANALOG_STICK = 20, DPAD = 21, TILT_PITCH = 26,
                         TILT_ROLL = 27, POINTER_X = 28, POINTER_Y = 29, EXTRA_0 = 30, EXTRA_1 = 31,
                         EXTRA_2 = 32, EXTRA_3 = 33, LEFT_STICK_DIGITAL_UP = 34,
                         LEFT_STICK_DIGITAL_RIGHT = 35, LEFT_STICK_DIGITAL_DOWN = 36,
                         LEFT_STICK_DIGITAL_LEFT = 37, RIGHT_STICK_DIGITAL_UP = 38,
                         RIGHT_STICK_DIGITAL_RIGHT = 39, RIGHT_STICK_DIGITAL_DOWN = 40,
                         RIGHT_STICK_DIGITAL_LEFT = 41;
    // Must equal the highest id above: FlxGamepad sizes its arrays as MAX_ID + 1 and loops up to
    // it, so a larger id would be ignored there.
    static constexpr int MAX_ID = 41;

    // Case-insensitive; unknown → NONE.
    static int fromString(std::string_view name);
    // Upper-case name, empty for an id without one.
    static std::string toString(int id);
    static const std::map<int, std::string>& toStringMap();
    static const std::map<std::string, int>& fromStringMap();
};
