/*
 * Drives a button with scripted mouse input and checks in which order its callbacks run. Mouse
 * events go in through HeadlessInput, step() then ages the devices and updates the button, and the
 * callbacks append words to a shared log that the tests compare. The button sits at (10, 10) in a
 * camera whose left edge is at x 200, so game x 215 is camera x 15, inside the button.
 */
#include "graphics/FlxCamera.h"
#include "ui/FlxButton.h"

#include "InputTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class FlxButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        restInputDevices();
        camera = make<FlxCamera>(200, 0, 400, 300);
        button = make<FlxButton>(10, 10, "Load", [this] { log.push_back("up"); });
        button->setCameras({camera});
        button->onDown.callback = [this] { log.push_back("down"); };
        button->onOver.callback = [this] { log.push_back("over"); };
        button->onOut.callback = [this] { log.push_back("out"); };
    }
    // The callbacks write to log, which is declared last and so dies before the button does.
    // Destroying the button here detaches it from the mouse while log still exists.
    void TearDown() override {
        button->destroy();
        restInputDevices();
    }
    // One step: input, then the button.
    void step() {
        inputStep();
        button->update(1.0 / 60);
    }
    Ref<FlxCamera> camera;
    Ref<FlxButton> button;
    std::vector<std::string> log;
};

} // namespace

TEST_F(FlxButtonTest, DefaultsAndLabelPlacement) {
    EXPECT_EQ(button->width, 80);
    EXPECT_EQ(button->height, 20);
    EXPECT_EQ(button->scrollFactor, FlxPoint(0, 0));
    EXPECT_EQ(button->getText(), "Load");
    EXPECT_EQ(button->label->getColor() & 0xFFFFFF, 0x333333u);
    EXPECT_EQ(button->label->getAlignment(), FlxTextAlign::CENTER);
    EXPECT_EQ(button->label->getFieldWidth(), 80);
    struct Case {
        int status;
        double lx, ly, alpha;
    };
    // The label sits at the button's corner plus (-1, 3), so (10, 10) gives (9, 13). PRESSED
    // lowers it by one more pixel.
    const Case cases[] = {{FlxButton::NORMAL, 9, 13, 0.8},
                          {FlxButton::HIGHLIGHT, 9, 13, 1.0},
                          {FlxButton::PRESSED, 9, 14, 0.5}};
    for (const auto& c : cases) {
        button->setStatus(c.status);
        EXPECT_DOUBLE_EQ(button->label->x, c.lx);
        EXPECT_DOUBLE_EQ(button->label->y, c.ly);
        EXPECT_DOUBLE_EQ(button->label->alpha, c.alpha);
    }
}

TEST_F(FlxButtonTest, ClickThroughTheButtonsCamera) {
    // (15, 15) in game pixels is outside the camera, which starts at x 200.
    HeadlessInput::mouseMove(15, 15);
    step();
    EXPECT_EQ(button->getStatus(), FlxButton::NORMAL);
    HeadlessInput::mouseMove(215, 15);
    step();
    step();
    EXPECT_EQ(button->getStatus(), FlxButton::HIGHLIGHT);
    HeadlessInput::mouseDown();
    step();
    EXPECT_EQ(button->getStatus(), FlxButton::PRESSED);
    HeadlessInput::mouseUp();
    EXPECT_EQ(button->getStatus(), FlxButton::NORMAL); // the release is handled as it arrives
    // The pointer has not left, so the next step reports over again; the second step adds nothing.
    step();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"over", "down", "up", "over"}));
}

TEST_F(FlxButtonTest, ReleaseAnywhereWhilePressedAndLeavingFirst) {
    HeadlessInput::mouseMove(215, 15);
    HeadlessInput::mouseDown();
    // Move and press are seen in the same step, so the button goes straight to down and logs no
    // over.
    step();
    // Released far away before any step saw the pointer leave: still a click.
    HeadlessInput::mouseMove(700, 500);
    HeadlessInput::mouseUp();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));

    // Pressed, dragged out (a step sees it), released outside: no click.
    log.clear();
    HeadlessInput::mouseMove(215, 15);
    HeadlessInput::mouseDown();
    step();
    HeadlessInput::mouseMove(700, 500);
    step();
    HeadlessInput::mouseUp();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "out"}));

    // Dragged onto the button with the button held, then released on it: a press and a click.
    log.clear();
    HeadlessInput::mouseDown();
    step();
    HeadlessInput::mouseMove(220, 20);
    step();
    // The click comes from the release event itself: the log is read with no step in between.
    HeadlessInput::mouseUp();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(FlxButtonTest, DestroyedButtonIgnoresTheMouse) {
    HeadlessInput::mouseMove(215, 15);
    HeadlessInput::mouseDown();
    step();
    button->destroy();
    // Destroying twice has to work, and TearDown makes a third call.
    button->destroy();
    HeadlessInput::mouseUp();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
}
