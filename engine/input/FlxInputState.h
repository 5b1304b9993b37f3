#pragma once
// The four states of a key, mouse button or pad button. "Pressed" includes JUST_PRESSED and
// "released" includes JUST_RELEASED; the JUST_* states last one step.

enum class FlxInputState : int {
    JUST_RELEASED = -1,
    RELEASED = 0,
    PRESSED = 1,
    JUST_PRESSED = 2,
};
