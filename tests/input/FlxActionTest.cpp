#include "input/actions/FlxActionInputDigitalGamepad.h"
#include "input/actions/FlxActionInputDigitalKeyboard.h"
#include "input/actions/FlxActionManager.h"

#include "InputTestSupport.h"

#include <gtest/gtest.h>

using G = FlxGamepadInputID;
using S = FlxInputState;

namespace {
class FlxActionTest : public ::testing::Test {
protected:
    void SetUp() override { restInputDevices(); }
    void TearDown() override { restInputDevices(); }
};
} // namespace

TEST_F(FlxActionTest, KeyboardTriggerStatesOverAPressAndRelease) {
    FlxActionDigital held("held"), pressed("p"), released("r"), up("up");
    held.addKey(FlxKey::A, S::PRESSED);
    pressed.addKey(FlxKey::A, S::JUST_PRESSED);
    released.addKey(FlxKey::A, S::JUST_RELEASED);
    up.addKey(FlxKey::A, S::RELEASED);
    struct Step {
        char event; // 'd' down, 'u' up, '-' nothing
        bool held, pressed, released, up;
    };
    const Step steps[] = {
        {'-', false, false, false, true}, {'d', true, true, false, false},  {'-', true, false, false, false},
        {'u', false, false, true, true},  {'-', false, false, false, true},
    };
    for (const auto& s : steps) {
        if (s.event == 'd') HeadlessInput::keyDown(FlxKey::A);
        if (s.event == 'u') HeadlessInput::keyUp(FlxKey::A);
        inputStep();
        EXPECT_EQ(held.check(), s.held);
        EXPECT_EQ(pressed.check(), s.pressed);
        EXPECT_EQ(released.check(), s.released);
        EXPECT_EQ(up.check(), s.up);
    }
}

TEST_F(FlxActionTest, CheckIsCachedForTheStepAndCallsBackWhenTrue) {
    int calls = 0;
    FlxActionDigital accept("accept", [&](FlxActionDigital& a) {
        ++calls;
        EXPECT_EQ(a.name, "accept");
    });
    accept.addKey(FlxKey::ENTER, S::JUST_PRESSED);
    inputStep();
    EXPECT_FALSE(accept.check());
    // The key goes down mid-step: the answer of this step stays what it was.
    HeadlessInput::keyDown(FlxKey::ENTER);
    EXPECT_FALSE(accept.check());
    inputStep();
    EXPECT_TRUE(accept.check());
    EXPECT_TRUE(accept.check());
    EXPECT_TRUE(accept.triggered);
    EXPECT_EQ(calls, 1);
}

TEST_F(FlxActionTest, NoneKeyNeverTriggers) {
    FlxActionDigital a("a");
    a.addKey(FlxKey::NONE, S::JUST_PRESSED).addKey(FlxKey::NONE, S::RELEASED);
    inputStep();
    EXPECT_FALSE(a.check());
}

TEST_F(FlxActionTest, GamepadInputsAgePerEvaluation) {
    FlxActionDigital first("first"), slot1("slot1"), all("all"), slot0Pressed("slot0");
    first.addGamepad(G::A, S::JUST_PRESSED); // FIRST_ACTIVE
    slot1.addGamepad(G::A, S::JUST_PRESSED, 1);
    all.addGamepad(G::A, S::JUST_PRESSED, FlxInputDeviceID::ALL);
    slot0Pressed.addGamepad(G::A, S::PRESSED, 0);

    // No pad at all: FIRST_ACTIVE is released, nothing triggers, nothing crashes.
    inputStep();
    EXPECT_FALSE(first.check());
    EXPECT_FALSE(slot0Pressed.check());

    int pad = HeadlessInput::padConnect();
    HeadlessInput::padButton(pad, G::A, true);
    inputStep();
    EXPECT_TRUE(first.check());
    EXPECT_FALSE(slot1.check());
    EXPECT_TRUE(all.check());
    EXPECT_TRUE(slot0Pressed.check());
    inputStep();
    EXPECT_FALSE(first.check());
    EXPECT_FALSE(all.check());
    EXPECT_TRUE(slot0Pressed.check());
}

TEST_F(FlxActionTest, SharedInputIsNotAgedTwiceInOneStep) {
    auto input = make<FlxActionInputDigitalKeyboard>(FlxKey::A, S::JUST_PRESSED);
    auto pad = make<FlxActionInputDigitalGamepad>(G::B, S::JUST_PRESSED, 0);
    FlxActionDigital one("one"), two("two");
    one.addInput(pad).addInput(pad).addInput(input);
    two.addInput(pad);
    EXPECT_EQ(one.inputs.size(), 2u);
    int p = HeadlessInput::padConnect();
    HeadlessInput::padButton(p, G::B, true);
    inputStep();
    EXPECT_TRUE(one.check());
    EXPECT_TRUE(two.check());

    // Removing without destroying leaves the input usable by the other action.
    one.remove(pad);
    EXPECT_EQ(one.inputs.size(), 1u);
    EXPECT_FALSE(pad->destroyed);
    one.removeAll();
    EXPECT_TRUE(input->destroyed);
}

TEST_F(FlxActionTest, WheelActions) {
    FlxActionDigital up("up"), down("down");
    up.addMouseWheel(true, S::JUST_PRESSED);
    down.addMouseWheel(false, S::PRESSED);
    HeadlessInput::mouseWheel(-1);
    inputStep();
    EXPECT_FALSE(up.check());
    EXPECT_TRUE(down.check());
    inputStep();
    EXPECT_FALSE(down.check());
}

TEST_F(FlxActionTest, SetUpdatesOnlyWhileActive) {
    int calls = 0;
    auto action = make<FlxActionDigital>("space", [&](FlxActionDigital&) { ++calls; });
    action->addKey(FlxKey::SPACE, S::PRESSED);
    FlxActionSet set("set", {action, action});
    EXPECT_EQ(set.digitalActions.size(), 1u);
    HeadlessInput::keyDown(FlxKey::SPACE);
    inputStep();
    set.update();
    set.active = false;
    inputStep();
    set.update();
    EXPECT_EQ(calls, 1);
}

TEST_F(FlxActionTest, ManagerDefaultSetAndResetPolicies) {
    int calls = 0;
    auto action = make<FlxActionDigital>("a", [&](FlxActionDigital&) { ++calls; });
    action->addKey(FlxKey::A, S::PRESSED);
    {
        FlxActionManager manager;
        manager.addAction(action);
        ASSERT_EQ(manager.sets.size(), 1u);
        EXPECT_EQ(manager.sets[0]->name, "default");
        EXPECT_EQ(manager.getSetActivatedForDevice(FlxInputDevice::KEYBOARD), 0);

        // A second manager is inert.
        FlxActionManager second;
        auto other = make<FlxActionDigital>("b", [&](FlxActionDigital&) { calls += 100; });
        other->addKey(FlxKey::A, S::PRESSED);
        second.addAction(other);

        HeadlessInput::keyDown(FlxKey::A);
        inputStep();
        manager.update(0);
        second.update(0);
        EXPECT_EQ(calls, 1);

        // A set added by hand counts only once activated for a device.
        auto menu = make<FlxActionSet>("menu");
        int index = manager.addSet(menu);
        EXPECT_FALSE(menu->active);
        manager.activateSet(index, FlxInputDevice::GAMEPAD, 0);
        EXPECT_TRUE(menu->active);

        manager.onStateSwitch(); // DEFAULT_SET_ONLY
        EXPECT_EQ(manager.getSetIndex("default"), -1);
        EXPECT_EQ(manager.getSetIndex("menu"), 0);
        EXPECT_TRUE(action->destroyed);
        manager.resetOnStateSwitch = FlxActionManager::ResetPolicy::NONE;
        manager.onStateSwitch();
        EXPECT_EQ(manager.sets.size(), 1u);
        manager.resetOnStateSwitch = FlxActionManager::ResetPolicy::ALL_SETS;
        manager.onStateSwitch();
        EXPECT_TRUE(manager.sets.empty());
    }
    // The first manager is gone: a new one takes the role.
    FlxActionManager third;
    auto c = make<FlxActionDigital>("c", [&](FlxActionDigital&) { calls += 10; });
    c->addKey(FlxKey::A, S::PRESSED);
    third.addAction(c);
    inputStep();
    third.update(0);
    EXPECT_EQ(calls, 11);
}

TEST_F(FlxActionTest, AnalogStickMovedAndStopped) {
    FlxActionAnalog moved("moved"), justMoved("justMoved"), justStopped("justStopped"), xOnly("x");
    moved.addGamepad(G::LEFT_ANALOG_STICK, FlxAnalogState::MOVED, FlxAnalogAxis::EITHER, 0);
    justMoved.addGamepad(G::LEFT_ANALOG_STICK, FlxAnalogState::JUST_MOVED, FlxAnalogAxis::EITHER, 0);
    justStopped.addGamepad(G::LEFT_ANALOG_STICK, FlxAnalogState::JUST_STOPPED, FlxAnalogAxis::EITHER, 0);
    xOnly.addGamepad(G::LEFT_ANALOG_STICK, FlxAnalogState::MOVED, FlxAnalogAxis::X, 0);
    int pad = HeadlessInput::padConnect();
    struct Step {
        double y;
        bool moved, justMoved, justStopped;
    };
    // Inside the dead zone counts as still.
    const Step steps[] = {{0.1, false, false, false},
                          {-0.8, true, true, false},
                          {-0.6, true, false, false},
                          {0, false, false, true},
                          {0, false, false, false}};
    for (const auto& s : steps) {
        HeadlessInput::padAxis(pad, FlxGamepad::Axis::LEFT_Y, s.y);
        inputStep();
        EXPECT_EQ(moved.check(), s.moved) << s.y;
        EXPECT_EQ(justMoved.check(), s.justMoved) << s.y;
        EXPECT_EQ(justStopped.check(), s.justStopped) << s.y;
        EXPECT_FALSE(xOnly.check());
        if (s.moved) {
            EXPECT_DOUBLE_EQ(moved.y, s.y);
        }
    }
}
