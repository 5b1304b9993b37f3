/*
 * Checks the mouse's wheel, buttons, movement and listeners, and the conversion from game to
 * camera coordinates. Scripted events are recorded as they arrive and mouse.update turns them into
 * the values of one step, so wheel and movement fall back to rest at the next update without new
 * events.
 */
#include "core/FlxObject.h"

#include "InputTestSupport.h"

#include <gtest/gtest.h>

namespace {
class FlxMouseTest : public ::testing::Test {
protected:
    void SetUp() override { restInputDevices(); }
    void TearDown() override { restInputDevices(); }
    FlxMouse& mouse = FlxG::mouse;
};
} // namespace

TEST_F(FlxMouseTest, WheelIsTheLastEventNotTheSum) {
    HeadlessInput::mouseWheel(1);
    HeadlessInput::mouseWheel(3);
    mouse.update(0);
    EXPECT_EQ(mouse.wheel, 3);
    mouse.update(0);
    EXPECT_EQ(mouse.wheel, 0);
    HeadlessInput::mouseWheel(-2);
    mouse.update(0);
    EXPECT_EQ(mouse.wheel, -2);
}

TEST_F(FlxMouseTest, ButtonsAndMovement) {
    HeadlessInput::mouseMove(10.7, 20.2);
    HeadlessInput::mouseDown(1);
    mouse.update(0);
    EXPECT_TRUE(mouse.justMoved());
    EXPECT_TRUE(mouse.justPressedRight());
    EXPECT_FALSE(mouse.pressed());
    mouse.update(0);
    EXPECT_FALSE(mouse.justMoved());
    EXPECT_TRUE(mouse.pressedRight());
    // Pressed and released within one step, the left button reads as just released and not as just
    // pressed.
    HeadlessInput::mouseDown(0);
    HeadlessInput::mouseUp(0);
    HeadlessInput::mouseUp(1);
    mouse.update(0);
    EXPECT_TRUE(mouse.justReleased());
    EXPECT_TRUE(mouse.justReleasedRight());
    EXPECT_FALSE(mouse.justPressed());
}

TEST_F(FlxMouseTest, UpListenersRunAfterTheStateIsRecorded) {
    std::vector<std::pair<int, bool>> ups;
    int id = mouse.addUpListener([&](int button) { ups.emplace_back(button, mouse.pressed()); });
    HeadlessInput::mouseDown(0);
    HeadlessInput::mouseUp(0);
    // A release with no press before it still reaches the listener.
    HeadlessInput::mouseUp(2);
    mouse.removeUpListener(id);
    HeadlessInput::mouseUp(0);
    EXPECT_EQ(ups, (std::vector<std::pair<int, bool>>{{0, false}, {2, false}}));
}

TEST(FlxMouseMaths, CameraScreenPositionFormula) {
    struct Case {
        double gx, gy, camX, camY, w, h, zoom, ex, ey;
    };
    // At zoom 1 the camera position is simply subtracted. With the camera at 0 the distance from
    // the centre is divided by the zoom: (0 - 640) / 2 + 640 = 320, and at zoom 0.5 it is -640 /
    // 0.5 + 640 = -640.
    const Case cases[] = {
        {100, 50, 0, 0, 1280, 720, 1, 100, 50},
        {100, 50, 40, 10, 1280, 720, 1, 60, 40},
        // Zoom 2 shows the central half: the screen centre stays the centre.
        {640, 360, 0, 0, 1280, 720, 2, 640, 360},
        {0, 0, 0, 0, 1280, 720, 2, 320, 180},
        {0, 0, 0, 0, 1280, 720, 0.5, -640, -360},
    };
    for (const auto& c : cases) {
        FlxPoint p = FlxMouse::toCameraScreen(c.gx, c.gy, c.camX, c.camY, c.w, c.h, c.zoom);
        EXPECT_DOUBLE_EQ(p.x, c.ex);
        EXPECT_DOUBLE_EQ(p.y, c.ey);
    }
}

TEST_F(FlxMouseTest, OverlapsUsesTheMainCameraPosition) {
    // The object covers 100 to 150 on both axes, so (120, 120) is inside and x 200 is past its
    // right side.
    auto object = make<FlxObject>(100, 100, 50, 50);
    HeadlessInput::mouseMove(120, 120);
    mouse.update(0);
    EXPECT_TRUE(mouse.overlaps(*object));
    HeadlessInput::mouseMove(200, 120);
    mouse.update(0);
    EXPECT_FALSE(mouse.overlaps(*object));
    // Edges are outside.
    HeadlessInput::mouseMove(100, 120);
    mouse.update(0);
    EXPECT_FALSE(mouse.overlaps(*object));
}
