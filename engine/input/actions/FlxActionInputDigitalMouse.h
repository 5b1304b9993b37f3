#pragma once
// A mouse button of FlxG::mouse, read directly.

#include "input/actions/FlxActionInput.h"

class FlxActionInputDigitalMouse : public FlxActionInput {
public:
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr int MIDDLE = 2;

    FlxActionInputDigitalMouse(int button, FlxInputState trigger);
    bool check() const override;
};
