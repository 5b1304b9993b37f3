#pragma once
// A named on/off action fed by any number of inputs. check() is evaluated once per step: later calls
// in the same step return the cached answer. The callback runs when an evaluation finds it triggered.

#include "core/Ref.h"
#include "input/FlxInputDevice.h"
#include "input/FlxInputState.h"
#include "input/actions/FlxActionInput.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FlxActionDigital {
public:
    using Callback = std::function<void(FlxActionDigital&)>;

    explicit FlxActionDigital(std::string name = "", Callback callback = nullptr);
    virtual ~FlxActionDigital() = default;

    std::string name;
    Callback callback;
    std::vector<Ref<FlxActionInput>> inputs;
    // The answer of the latest evaluation.
    bool triggered = false;
    bool destroyed = false;

    FlxActionDigital& addKey(int key, FlxInputState trigger);
    FlxActionDigital& addGamepad(int inputID, FlxInputState trigger,
                                 int gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    FlxActionDigital& addMouse(int buttonID, FlxInputState trigger);
    FlxActionDigital& addMouseWheel(bool positive, FlxInputState trigger);
    // The same input object twice is ignored.
    FlxActionDigital& addInput(Ref<FlxActionInput> input);
    // Takes the input out; it is destroyed only when asked (it may be shared with another action).
    void remove(const Ref<FlxActionInput>& input, bool destroy = false);
    void removeAll(bool destroy = true);

    bool check();
    // Forgets the cached evaluation (the next check() evaluates again).
    void invalidate() { lastStep = UINT64_MAX; }
    void destroy();

private:
    std::uint64_t lastStep = UINT64_MAX;
};
