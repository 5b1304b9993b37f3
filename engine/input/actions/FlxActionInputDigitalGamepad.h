#pragma once
// A pad button (FlxGamepadInputID) of one pad slot, of the first active pad (FIRST_ACTIVE) or of any
// pad (ALL). It owns a button pressed or released at each evaluation, so its JUST_* states age per
// evaluation; FIRST_ACTIVE without an active pad is released.

#include "input/FlxInput.h"
#include "input/actions/FlxActionInput.h"

class FlxActionInputDigitalGamepad : public FlxActionInput {
public:
    FlxActionInputDigitalGamepad(int inputID, FlxInputState trigger,
                                 int gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    bool check() const override;

protected:
    void update() override;

private:
    FlxInput button;
};
