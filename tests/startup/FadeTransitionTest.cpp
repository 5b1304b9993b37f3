/*
 * Checks the wipe that covers a screen on the way out and uncovers the next one: its size, the
 * camera it draws on and when it asks for the switch. Two statics feed it: nextCamera, which the
 * next wipe takes, and finishCallback, which an outgoing wipe calls at its end or when destroyed.
 * The tests build wipes by hand, except one that lets switchState open them and counts frames.
 */
#include "app/CustomFadeTransition.h"
#include "app/MusicBeatState.h"
#include "menus/StoryMenuState.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {

struct Screen : MusicBeatState {};
struct Target : MusicBeatState {};

class FadeTransition : public ::testing::Test {
protected:
    void TearDown() override {
        // These statics outlive a test; a callback or camera left here would be taken by a later
        // test's wipe.
        CustomFadeTransition::finishCallback = nullptr;
        CustomFadeTransition::nextCamera = nullptr;
        StoryMenuState::notransition = false;
        FlxTransitionableState::skipNextTransOut = false;
    }
};

} // namespace

TEST_F(FadeTransition, WipeSizeFollowsTheBoundedCameraZoom) {
    // The skip keeps the screen from opening a wipe of its own, so the ones looked at are those
    // built below.
    FlxTransitionableState::skipNextTransOut = true;
    Harness h([] { return make<Screen>(); });
    struct Case {
        double zoom;
        int width, height;
        double x;
    };
    // The size is 1280 x 720 divided by the zoom: at 0.5 that is 2560 x 1440, centred at (1280 -
    // 2560) / 2 = -640. At zoom 2 it would be 640 wide, but the zoom used is held at 1 or less, so
    // the wipe stays at the game's size.
    for (const Case& c : {Case{0.5, 2560, 1440, -640}, Case{2, 1280, 720, 0}, Case{1, 1280, 720, 0}}) {
        FlxG::camera->setZoom(c.zoom);
        CustomFadeTransition wipe(0.6, false);
        EXPECT_EQ(wipe.transGradient->width, c.width) << "zoom " << c.zoom;
        EXPECT_EQ(wipe.transGradient->height, c.height) << "zoom " << c.zoom;
        EXPECT_EQ(wipe.transBlack->height, c.height + 400) << "zoom " << c.zoom;
        EXPECT_DOUBLE_EQ(wipe.transGradient->x, c.x) << "zoom " << c.zoom;
        EXPECT_DOUBLE_EQ(wipe.transBlack->x, c.x) << "zoom " << c.zoom;
        EXPECT_DOUBLE_EQ(wipe.transGradient->y, -c.height) << "outgoing starts just above the screen";
        wipe.destroy();
    }
    FlxG::camera->setZoom(1);
}

TEST_F(FadeTransition, NextCameraIsConsumedByOneWipe) {
    FlxTransitionableState::skipNextTransOut = true;
    Harness h([] { return make<Screen>(); });
    auto top = make<FlxCamera>();
    FlxG::cameras.add(top, false);
    CustomFadeTransition::nextCamera = top;
    CustomFadeTransition first(0.7, true);
    ASSERT_EQ(first.transGradient->getCameras().size(), 1u);
    EXPECT_EQ(first.transGradient->getCameras()[0], top);
    EXPECT_EQ(first.transBlack->getCameras()[0], top);
    EXPECT_EQ(CustomFadeTransition::nextCamera, nullptr);
    CustomFadeTransition second(0.7, true);
    EXPECT_EQ(second.transGradient->cameras, nullptr) << "the one after draws on the default cameras";
    first.destroy();
    second.destroy();
}

TEST_F(FadeTransition, OutgoingWipeCoversThenCallsBackEvenWhenInvisible) {
    StoryMenuState::notransition = true;
    Harness h([] { return make<Screen>(); });
    auto* screen = h.state();
    h.step(1);
    auto incoming = std::dynamic_pointer_cast<CustomFadeTransition>(screen->subState);
    ASSERT_TRUE(incoming);
    EXPECT_TRUE(incoming->isTransIn);
    EXPECT_FALSE(incoming->transGradient->visible);
    int calls = 0;
    CustomFadeTransition::finishCallback = [&] { ++calls; };
    h.step(50);
    EXPECT_EQ(screen->subState, nullptr) << "the incoming wipe closed itself";
    EXPECT_EQ(calls, 0) << "an incoming wipe never calls back";

    MusicBeatState::switchState(make<Target>());
    h.step(1);
    auto wipe = std::dynamic_pointer_cast<CustomFadeTransition>(screen->subState);
    ASSERT_TRUE(wipe);
    EXPECT_FALSE(wipe->transGradient->visible);
    EXPECT_FALSE(wipe->transBlack->visible);
    EXPECT_DOUBLE_EQ(wipe->transBlack->y, wipe->transGradient->y - wipe->transBlack->height)
        << "the strip rides above the band";
    // 0.6 s are 36 frames: 30 fall short, and 40 are enough for the switch.
    h.step(30);
    EXPECT_EQ(h.state(), screen) << "0.6 s are waited out although nothing shows";
    h.step(10);
    EXPECT_NE(dynamic_cast<Target*>(h.state()), nullptr);
}

TEST_F(FadeTransition, DestroyBeforeTheEndStillAsksForTheSwitch) {
    FlxTransitionableState::skipNextTransOut = true;
    Harness h([] { return make<Screen>(); });
    int calls = 0;
    {
        auto wipe = make<CustomFadeTransition>(0.6, false);
        CustomFadeTransition::finishCallback = [&] { ++calls; };
        wipe->destroy();
        // The first destroy uses up finishCallback, so the second finds nothing to call and no
        // second switch is asked for.
        wipe->destroy();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CustomFadeTransition::finishCallback) << "consumed: it no longer holds the next screen";
}
