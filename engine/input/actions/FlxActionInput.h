#pragma once
// One input of an action: a device, a device id (gamepad slot or FlxInputDeviceID; keyboard and mouse
// inputs carry FIRST_ACTIVE, so a search for "any gamepad" (-1) by id never finds them), the control id
// (key code, pad button id, mouse button) and the state that triggers it. The same input object may
// be held by several actions; it is evaluated at most once per step.

#include "core/Ref.h"
#include "input/FlxInputDevice.h"
#include "input/FlxInputState.h"

#include <cstdint>

class FlxActionInput {
public:
    FlxActionInput(FlxInputDevice device, int inputID, FlxInputState trigger, int deviceID)
        : device(device), inputID(inputID), trigger(trigger), deviceID(deviceID) {}
    virtual ~FlxActionInput() = default;

    FlxInputDevice device;
    int inputID;
    FlxInputState trigger;
    int deviceID;
    bool destroyed = false;

    // Brings the input up to date for the current step (does nothing if already done this step).
    void updateOnce();
    // True when the control is in the trigger state now.
    virtual bool check() const = 0;
    virtual void destroy() { destroyed = true; }

protected:
    virtual void update() {}

private:
    std::uint64_t lastStep = UINT64_MAX;
};

// Compares a control's state with a trigger: PRESSED also accepts JUST_PRESSED, RELEASED also
// JUST_RELEASED, the JUST_* triggers are exact.
bool matchesTrigger(FlxInputState trigger, FlxInputState current);
