#pragma once
// One connected pad. Raw values arrive with the OS events (buttons, axes in [-1, 1], triggers in
// [0, 1]); each step update() turns them into button states, a stick direction or trigger counting
// as pressed when its value is past the dead zone.

#include "input/FlxGamepadInputID.h"
#include "input/FlxInput.h"
#include "input/FlxInputState.h"

#include <array>
#include <string>
#include <vector>

class FlxGamepad {
public:
    // Raw axes as the controller layer reports them.
    enum class Axis { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, LEFT_TRIGGER, RIGHT_TRIGGER, COUNT };

    FlxGamepad(int id, std::string name);

    int id;
    std::string name;
    double deadZone = 0.15;
    bool connected = true;

    bool pressed(int inputID) const { return checkStatus(inputID, FlxInputState::PRESSED); }
    bool justPressed(int inputID) const { return checkStatus(inputID, FlxInputState::JUST_PRESSED); }
    bool justReleased(int inputID) const { return checkStatus(inputID, FlxInputState::JUST_RELEASED); }
    bool released(int inputID) const { return checkStatus(inputID, FlxInputState::RELEASED); }
    // ANY = some control in that state; NONE and unknown ids never match.
    bool checkStatus(int inputID, FlxInputState state) const;
    bool anyPressed(const std::vector<int>& ids) const;
    bool anyJustPressed(const std::vector<int>& ids) const;
    bool anyJustReleased(const std::vector<int>& ids) const;
    // Some control is pressed or was released this step.
    bool anyInput() const;
    int firstPressedID() const;
    int firstJustPressedID() const;
    int firstJustReleasedID() const;

    // Analog values: LEFT_TRIGGER / RIGHT_TRIGGER in [0, 1], stick axes in [-1, 1] (0 inside the dead zone).
    double getAxis(int inputID) const;
    double getXAxis(int stickID) const;
    double getYAxis(int stickID) const;

    // Raw OS values.
    void setButtonRaw(int inputID, bool down);
    void setAxisRaw(Axis axis, double value);
    double getAxisRaw(Axis axis) const { return axes[static_cast<int>(axis)]; }

    void update();
    // Releases everything; controls still held stay released until let go and pressed again.
    void reset();

private:
    bool rawPressed(int inputID) const;
    double deadZoned(double v) const;

    std::array<FlxInput, FlxGamepadInputID::MAX_ID + 1> buttons;
    std::array<bool, FlxGamepadInputID::MAX_ID + 1> raw{};
    // Controls held through a reset, ignored until released.
    std::array<bool, FlxGamepadInputID::MAX_ID + 1> held{};
    std::array<double, static_cast<int>(Axis::COUNT)> axes{};
};
