/*
 * Models axes as two bits, X as 1 and Y as 2, so XY (3) passes both tests and NONE passes neither.
 */
#pragma once

enum class FlxAxes { X = 1, Y = 2, XY = 3, NONE = 0 };

inline bool hasX(FlxAxes a) {
    return (static_cast<int>(a) & 1) != 0;
}
inline bool hasY(FlxAxes a) {
    return (static_cast<int>(a) & 2) != 0;
}
