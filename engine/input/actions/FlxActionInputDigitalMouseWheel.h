#pragma once
// The mouse wheel turned up (positive) or down, as a button of its own that is pressed while the
// wheel moves that way; its JUST_* states age per evaluation.

#include "input/FlxInput.h"
#include "input/actions/FlxActionInput.h"

class FlxActionInputDigitalMouseWheel : public FlxActionInput {
public:
    FlxActionInputDigitalMouseWheel(bool positive, FlxInputState trigger);
    bool check() const override;
    bool positive;

protected:
    void update() override;

private:
    FlxInput button;
};
