/*
 * Checks how pads get their slots, how buttons and sticks age from step to step, and how SDL
 * controller events become engine ids. Most tests feed a scripted pad through HeadlessInput, using
 * the number padConnect returned, and read it back from the global manager by slot. A change shows
 * up as just pressed or just released after the next inputStep, so the tests step between a change
 * and its check. The last test replaces the script with a virtual SDL controller.
 */
#include "platform/SdlInput.h"

#include "InputTestSupport.h"

#include <gtest/gtest.h>

using G = FlxGamepadInputID;

namespace {
class FlxGamepadTest : public ::testing::Test {
protected:
    void SetUp() override { restInputDevices(); }
    void TearDown() override { restInputDevices(); }
    FlxGamepadManager& pads = FlxG::gamepads;
};
} // namespace

TEST_F(FlxGamepadTest, SlotsAreReusedAndHolesStayNull) {
    int connected = 0, disconnected = 0;
    int l1 = pads.addConnectListener([&](FlxGamepad&) { ++connected; });
    // Both listeners hold references to local counters while the manager is global, so they are
    // removed before the test ends. The pad is already marked as disconnected when this one runs.
    int l2 = pads.addDisconnectListener([&](FlxGamepad& p) {
        ++disconnected;
        EXPECT_FALSE(p.connected);
    });
    int a = HeadlessInput::padConnect("pad a");
    int b = HeadlessInput::padConnect("pad b");
    EXPECT_EQ(pads.numActiveGamepads(), 2);
    EXPECT_EQ(pads.lastActive()->name, "pad b");
    EXPECT_EQ(pads.firstActive()->name, "pad a");

    HeadlessInput::padDisconnect(a);
    EXPECT_EQ(pads.numActiveGamepads(), 1);
    EXPECT_EQ(pads.getByID(0), nullptr);
    EXPECT_EQ(pads.getByID(1)->name, "pad b");
    // The hole is not skipped: slot 0 is empty, so firstActive is null although pad b still sits
    // in slot 1.
    EXPECT_EQ(pads.firstActive(), nullptr);
    EXPECT_EQ(pads.getByID(7), nullptr);
    EXPECT_EQ(pads.getByID(-1), nullptr);

    // A new pad takes the lowest free slot, here 0, and its id is that slot number.
    HeadlessInput::padConnect("pad c");
    EXPECT_EQ(pads.getByID(0)->name, "pad c");
    EXPECT_EQ(pads.getByID(0)->id, 0);
    HeadlessInput::padDisconnect(b);
    // Slot 1 is empty now, so the last active pad is the one in slot 0.
    EXPECT_EQ(pads.lastActive()->name, "pad c");
    HeadlessInput::padDisconnect(b); // twice: nothing
    EXPECT_EQ(connected, 3);
    EXPECT_EQ(disconnected, 2);
    pads.removeListener(l1);
    pads.removeListener(l2);
}

TEST_F(FlxGamepadTest, ButtonsAreAgedPerStepAndSticksUseTheDeadZone) {
    int pad = HeadlessInput::padConnect();
    HeadlessInput::padButton(pad, G::A, true);
    inputStep();
    auto p = pads.getByID(0);
    EXPECT_TRUE(p->justPressed(G::A));
    EXPECT_EQ(pads.getFirstActiveGamepad(), p);
    inputStep();
    EXPECT_TRUE(p->pressed(G::A));
    EXPECT_FALSE(p->justPressed(G::A));
    HeadlessInput::padButton(pad, G::A, false);
    inputStep();
    EXPECT_TRUE(p->justReleased(G::A));
    inputStep();
    EXPECT_TRUE(p->released(G::A));
    // With nothing pressed on the pad it no longer counts as active, though it is still connected.
    EXPECT_EQ(pads.getFirstActiveGamepad(), nullptr);

    struct Case {
        FlxGamepad::Axis axis;
        double value;
        int digital; // the direction that must be pressed, or NONE
    };
    // The dead zone includes its limit: 0.15 presses nothing and 0.16 does. Negative Y is up.
    const Case cases[] = {
        {FlxGamepad::Axis::LEFT_X, 0.15, G::NONE},
        {FlxGamepad::Axis::LEFT_X, 0.16, G::LEFT_STICK_DIGITAL_RIGHT},
        {FlxGamepad::Axis::LEFT_X, -0.5, G::LEFT_STICK_DIGITAL_LEFT},
        {FlxGamepad::Axis::LEFT_Y, -0.9, G::LEFT_STICK_DIGITAL_UP},
        {FlxGamepad::Axis::LEFT_Y, 1.0, G::LEFT_STICK_DIGITAL_DOWN},
        {FlxGamepad::Axis::RIGHT_X, 0.3, G::RIGHT_STICK_DIGITAL_RIGHT},
        {FlxGamepad::Axis::RIGHT_Y, -0.3, G::RIGHT_STICK_DIGITAL_UP},
        {FlxGamepad::Axis::LEFT_TRIGGER, 0.5, G::LEFT_TRIGGER},
    };
    // A case expects its own id pressed and the others in this list released. An id used in a case
    // must be listed here too, or the case would not check that it was pressed.
    const int directions[] = {G::LEFT_STICK_DIGITAL_UP,
                              G::LEFT_STICK_DIGITAL_DOWN,
                              G::LEFT_STICK_DIGITAL_LEFT,
                              G::LEFT_STICK_DIGITAL_RIGHT,
                              G::RIGHT_STICK_DIGITAL_UP,
                              G::RIGHT_STICK_DIGITAL_RIGHT,
                              G::LEFT_TRIGGER};
    for (const auto& c : cases) {
        HeadlessInput::padAxis(pad, c.axis, c.value);
        inputStep();
        for (int d : directions)
            EXPECT_EQ(p->pressed(d), d == c.digital) << G::toString(d) << " at " << c.value;
        // Centre the axis and step before the next case. Otherwise LEFT_X at -0.5 would still
        // press left while LEFT_Y is being checked.
        HeadlessInput::padAxis(pad, c.axis, 0);
        inputStep();
    }
    // Analog values are read without a step. Inside the dead zone the value is 0; outside it comes
    // back unscaled, so -0.7 stays -0.7.
    HeadlessInput::padAxis(pad, FlxGamepad::Axis::LEFT_X, 0.1);
    EXPECT_EQ(p->getXAxis(G::LEFT_ANALOG_STICK), 0.0);
    HeadlessInput::padAxis(pad, FlxGamepad::Axis::LEFT_X, -0.7);
    EXPECT_DOUBLE_EQ(p->getXAxis(G::LEFT_ANALOG_STICK), -0.7);
}

TEST_F(FlxGamepadTest, HeldThroughAResetIsNotPressedAgain) {
    int pad = HeadlessInput::padConnect();
    HeadlessInput::padButton(pad, G::START, true);
    HeadlessInput::padAxis(pad, FlxGamepad::Axis::LEFT_X, 1);
    inputStep();
    auto p = pads.getByID(0);
    pads.reset();
    // The reset makes the held button read as released in this step. Button and stick are still
    // physically held, but neither counts as pressed until a real release and a new press.
    inputStep();
    EXPECT_TRUE(p->justReleased(G::START));
    inputStep();
    EXPECT_FALSE(p->pressed(G::START));
    EXPECT_FALSE(p->pressed(G::LEFT_STICK_DIGITAL_RIGHT));
    HeadlessInput::padButton(pad, G::START, false);
    inputStep();
    HeadlessInput::padButton(pad, G::START, true);
    inputStep();
    EXPECT_TRUE(p->justPressed(G::START));
}

// The real SDL path: a virtual controller's events go through SdlInput to the engine ids.
TEST_F(FlxGamepadTest, SdlVirtualControllerMapsToEngineIds) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    }
    // Updating the controllers queues their events, and the loop hands them to SdlInput until the
    // queue is empty.
    auto pump = [] {
        SDL_GameControllerUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) SdlInput::handleEvent(e);
    };
    // This pump delivers the device-added event. SDL finds a joystick by instance id only once it
    // has been opened, so the lookup below depends on it.
    pump();
    ASSERT_EQ(pads.numActiveGamepads(), 1);
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr);

    const std::pair<SDL_GameControllerButton, int> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, G::A},
        {SDL_CONTROLLER_BUTTON_START, G::START},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, G::DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, G::LEFT_STICK_CLICK},
    };
    auto pad = pads.getByID(0);
    for (const auto& [sdl, engine] : buttons) {
        SDL_JoystickSetVirtualButton(joy, sdl, 1);
        pump();
        inputStep();
        EXPECT_TRUE(pad->justPressed(engine)) << G::toString(engine);
        SDL_JoystickSetVirtualButton(joy, sdl, 0);
        pump();
        inputStep();
        EXPECT_TRUE(pad->justReleased(engine)) << G::toString(engine);
    }
    // About -0.92 of the full range, well outside the dead zone.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -30000);
    pump();
    inputStep();
    EXPECT_TRUE(pad->pressed(G::LEFT_STICK_DIGITAL_UP));

    // Detach and pump before shutting the subsystem down, so that the removal event still reaches
    // the manager and frees the slot.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(pads.numActiveGamepads(), 0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
