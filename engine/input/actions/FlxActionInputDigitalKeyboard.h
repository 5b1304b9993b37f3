#pragma once
// A key of FlxG::keys, read directly.

#include "input/actions/FlxActionInput.h"

class FlxActionInputDigitalKeyboard : public FlxActionInput {
public:
    FlxActionInputDigitalKeyboard(int key, FlxInputState trigger);
    bool check() const override;
};
