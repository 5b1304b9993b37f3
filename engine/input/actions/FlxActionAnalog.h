#pragma once
// A named two-axis action (a stick, a trigger, mouse motion) with x and y values. Its inputs report
// moved / stopped states; check() is evaluated once per step like the digital actions.

#include "core/Ref.h"
#include "input/FlxInputDevice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// JUST_* last one evaluation.
enum class FlxAnalogState { JUST_STOPPED, STOPPED, MOVED, JUST_MOVED };
// Which axes must move for an input to count as moved.
enum class FlxAnalogAxis { X, Y, EITHER, BOTH };

class FlxActionInputAnalog {
public:
    enum class Source { GAMEPAD_STICK, GAMEPAD_TRIGGER, MOUSE_MOTION };

    FlxActionInputAnalog(Source source, int inputID, FlxAnalogState trigger, FlxAnalogAxis axis,
                         int deviceID);

    Source source;
    // FlxGamepadInputID of the stick or trigger (unused for the mouse).
    int inputID;
    FlxAnalogState trigger;
    FlxAnalogAxis axis;
    int deviceID;
    double x = 0;
    double y = 0;
    bool destroyed = false;

    FlxInputDevice device() const {
        return source == Source::MOUSE_MOTION ? FlxInputDevice::MOUSE : FlxInputDevice::GAMEPAD;
    }
    void updateOnce();
    bool check() const;

private:
    void update();
    bool movedX = false, movedY = false, wasMovedX = false, wasMovedY = false;
    double lastMouseX = 0, lastMouseY = 0;
    bool haveMouse = false;
    std::uint64_t lastStep = UINT64_MAX;
};

class FlxActionAnalog {
public:
    using Callback = std::function<void(FlxActionAnalog&)>;

    explicit FlxActionAnalog(std::string name = "", Callback callback = nullptr);

    std::string name;
    Callback callback;
    std::vector<Ref<FlxActionInputAnalog>> inputs;
    // Values of the input that triggered in the latest evaluation (else 0).
    double x = 0;
    double y = 0;
    bool triggered = false;
    bool destroyed = false;

    // A stick (LEFT_ANALOG_STICK / RIGHT_ANALOG_STICK) or a trigger (LEFT_TRIGGER / RIGHT_TRIGGER).
    FlxActionAnalog& addGamepad(int inputID, FlxAnalogState trigger,
                                FlxAnalogAxis axis = FlxAnalogAxis::EITHER,
                                int gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    // Pointer motion in game pixels per step.
    FlxActionAnalog& addMouseMotion(FlxAnalogState trigger, FlxAnalogAxis axis = FlxAnalogAxis::EITHER);
    FlxActionAnalog& addInput(Ref<FlxActionInputAnalog> input);
    void remove(const Ref<FlxActionInputAnalog>& input, bool destroy = false);
    void removeAll(bool destroy = true);

    bool check();
    void destroy();

private:
    std::uint64_t lastStep = UINT64_MAX;
};
