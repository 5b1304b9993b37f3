/*
 * Checks the geometry, following, effects and list handling of cameras by calling their updates
 * directly, with no window open. The fixture sets a fixed screen of 1280 × 720 and an update rate
 * of 60, and the expected numbers rest on both. Tests of a single camera build one of their own or
 * use the main one; the last two go through the front end, which keeps the camera list, the
 * default draw targets and the numbering in step.
 */
#include "core/FlxBasic.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/Renderer.h"

#include <gtest/gtest.h>

namespace {

// The screen size has to be set before the cameras are reset, because a camera made without a size
// takes it from there. In TearDown the black background comes after the reset, since a reset hands
// the old main camera's colour on to the new one and would carry it into the next test.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::width = 1280;
        FlxG::height = 720;
        FlxG::setUpdateFramerate(60);
        Renderer::instance().init(false);
        Renderer::instance().setWindowSize(1280, 720);
        FlxG::cameras.reset();
    }
    void TearDown() override {
        FlxG::cameras.reset();
        FlxG::cameras.setBgColor(0xFF000000);
        FlxG::bitmap.clearCache();
    }
};

} // namespace

TEST_F(CameraTest, ViewRegionByZoom) {
    struct Case {
        double zoom;
        FlxRect view;
    };
    // The view is the size divided by the zoom, centred: at zoom 2 it is 100 × 50, starting at
    // (200 - 100) / 2 = 50 and (100 - 50) / 2 = 25. Below 1 it outgrows the camera and starts at
    // negative coordinates.
    const Case cases[] = {
        {1, {0, 0, 200, 100}},
        {2, {50, 25, 100, 50}},
        {0.5, {-100, -50, 400, 200}},
    };
    for (const auto& c : cases) {
        FlxCamera cam(0, 0, 200, 100, c.zoom);
        EXPECT_EQ(cam.getViewRect(), c.view) << c.zoom;
    }
    FlxCamera defaults;
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.getZoom(), 1);
    // Mouse picking inverts the zoom about the centre.
    FlxCamera zoomed(0, 0, 200, 100, 2);
    EXPECT_EQ(zoomed.screenToLocal(100, 50), FlxPoint(100, 50));
    EXPECT_EQ(zoomed.screenToLocal(0, 0), FlxPoint(50, 25));
}

TEST_F(CameraTest, FollowLockOnLerpAndBounds) {
    auto cam = FlxG::camera;
    auto target = make<FlxSprite>(500, 300);
    target->makeGraphic(20, 20);
    cam->follow(target);
    // Dead zone: target-sized, centred, a quarter of its height above the middle.
    ASSERT_TRUE(cam->deadzone);
    // x is (1280 - 20) / 2 = 630; y is (720 - 20) / 2 = 350 less 20 / 4 = 5.
    EXPECT_EQ(*cam->deadzone, FlxRect(630, 345, 20, 20));
    cam->update(1 / 60.0);
    // The scroll puts the target on the dead zone: 500 - 630 = -130 and 300 - 345 = -45. From a
    // scroll of zero, a lerp of 0.5 covers half of that below.
    EXPECT_EQ(cam->scroll, FlxPoint(-130, -45)); // full lerp snaps

    // A lerp below the maximum moves a fixed fraction per step.
    cam->scroll.set(0, 0);
    cam->follow(target, FlxCameraFollowStyle::LOCKON, 0.5);
    cam->update(1 / 60.0);
    EXPECT_DOUBLE_EQ(cam->scroll.x, -65);
    EXPECT_DOUBLE_EQ(cam->scroll.y, -22.5);
    cam->setFollowLerp(5);
    EXPECT_DOUBLE_EQ(cam->followLerp, 1); // clamped to 60 / update rate

    // No dead zone: the midpoint plus targetOffset is centred at once.
    cam->follow(target, FlxCameraFollowStyle::NO_DEAD_ZONE);
    cam->targetOffset.set(10, 0);
    cam->update(1 / 60.0);
    // The sprite's midpoint is (510, 310), the offset makes it (520, 310), and half the screen is
    // taken off.
    EXPECT_EQ(cam->scroll, FlxPoint(520 - 640, 310 - 360));

    // Bounds widen by the zoomed-out margin.
    cam->target.reset();
    cam->setScrollBoundsRect(0, 0, 2000, 1000);
    cam->scroll.set(-50, 5000);
    cam->update(0);
    EXPECT_EQ(cam->scroll, FlxPoint(0, 1000 - 720));
    cam->setZoom(2);
    cam->scroll.set(-1000, -1000);
    cam->update(0);
    // At zoom 2 the view is 640 × 360 and starts 320 and 180 pixels inside the camera, so the
    // scroll may go that far below zero before the view's edge passes the bounds.
    EXPECT_EQ(cam->scroll, FlxPoint(-320, -180));
}

TEST_F(CameraTest, FlashFadeAndShake) {
    FlxCamera cam(0, 0, 100, 100);
    int flashes = 0, fades = 0, shakes = 0;
    cam.flash(0xFFFFFFFF, 1, [&] { flashes++; });
    cam.update(0.5);
    EXPECT_DOUBLE_EQ(cam.flashAlpha(), 0.5);
    cam.flash(0xFFFF0000, 10); // ignored while one runs
    cam.update(0.6);
    // 1.1 seconds have passed, so the one-second flash is over. Had the red one taken its place, 1
    // - 0.6 / 10 = 0.94 would be left and no callback would have run.
    EXPECT_EQ(cam.flashAlpha(), 0);
    EXPECT_EQ(flashes, 1);

    cam.fade(0xFF000000, 1, false, [&] { fades++; });
    cam.update(0.5);
    cam.fade(0xFFFFFFFF, 1, true); // ignored: the first is unfinished
    cam.update(0.6);
    EXPECT_EQ(fades, 1);
    cam.update(5);
    EXPECT_EQ(cam.fadeAlpha(), 1); // a finished fade-out keeps covering
    EXPECT_EQ(fades, 1);
    cam.stopFX();
    EXPECT_EQ(cam.fadeAlpha(), 0);

    // The strength is a share of the camera's size: 0.1 of 100 pixels allows at most 10 either
    // way. Twenty steps of 0.02 make 0.4 seconds, short of the 0.5 asked for; ten more go past it,
    // and the callback runs once.
    cam.shake(0.1, 0.5, [&] { shakes++; });
    for (int i = 0; i < 20; i++) {
        cam.update(0.02);
        EXPECT_LE(std::abs(cam.shakeOffset().x), 10);
        EXPECT_LE(std::abs(cam.shakeOffset().y), 10);
    }
    EXPECT_EQ(shakes, 0);
    for (int i = 0; i < 10; i++) cam.update(0.02);
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(cam.shakeOffset(), FlxPoint(0, 0));
}

TEST_F(CameraTest, FrontEndListsDefaultsAndBgColor) {
    auto main = FlxG::camera;
    ASSERT_TRUE(main);
    main->bgColor = 0xFF112233;
    auto hud = make<FlxCamera>();
    EXPECT_EQ(hud->bgColor, 0xFF112233u); // copies the main camera's
    FlxG::cameras.add(hud);
    auto extra = FlxG::cameras.add(make<FlxCamera>(), false);
    EXPECT_EQ(hud->ID, 1);
    EXPECT_EQ(extra->ID, 2);
    // A reference to the live list, so the later checks see each change without fetching it again.
    auto& defaults = FlxBasic::defaultCameras();
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[1], hud);

    // Objects without their own list draw on every default camera.
    auto s = make<FlxSprite>(10, 10);
    s->makeGraphic(4, 4);
    FlxG::cameras.lock();
    s->draw();
    EXPECT_EQ(main->drawList.quadCount(), 2u);
    EXPECT_EQ(hud->drawList.quadCount(), 2u);
    // extra is no default target, so its one quad is its background; main and hud hold the sprite
    // as well.
    EXPECT_EQ(extra->drawList.quadCount(), 1u);
    FlxG::cameras.setDefaultDrawTarget(extra, true);
    FlxG::cameras.setDefaultDrawTarget(hud, false);
    EXPECT_EQ(defaults, (std::vector<Ref<FlxCamera>>{main, extra}));

    FlxG::cameras.setBgColor(0x00000000);
    EXPECT_EQ(extra->bgColor, 0u);
    FlxG::cameras.remove(hud);
    EXPECT_TRUE(hud->destroyed);
    // IDs follow the position in the list: with hud gone, extra moves from 2 to 1.
    EXPECT_EQ(extra->ID, 1);

    // The background was just cleared everywhere, so a new colour is needed to show that the reset
    // passes it on.
    main->bgColor = 0xFF445566;
    FlxG::cameras.reset();
    EXPECT_EQ(FlxG::cameras.list.size(), 1u);
    EXPECT_NE(FlxG::camera, main);
    EXPECT_TRUE(main->destroyed);
    EXPECT_EQ(FlxG::camera->bgColor, 0xFF445566u); // inherited
    EXPECT_EQ(defaults, (std::vector<Ref<FlxCamera>>{FlxG::camera}));
}

TEST_F(CameraTest, LayersDrawInOrderOverTheMainCameraWhichAloneTakesObjects) {
    auto old = FlxG::camera;
    auto game = make<FlxCamera>(), hud = make<FlxCamera>(), other = make<FlxCamera>();
    game->bgColor = 0xFF102030;
    hud->bgColor = other->bgColor = 0xFF000000;
    FlxG::cameras.resetLayers({game, hud, other});
    EXPECT_TRUE(old->destroyed);
    EXPECT_EQ(FlxG::cameras.list, (std::vector<Ref<FlxCamera>>{game, hud, other}));
    EXPECT_EQ(FlxG::camera, game);
    EXPECT_EQ(other->ID, 2);
    EXPECT_EQ(FlxBasic::defaultCameras(), (std::vector<Ref<FlxCamera>>{game}));
    EXPECT_EQ(game->bgColor, 0xFF102030u) << "the main camera keeps its own background";
    // Both were opaque black and would have hidden the layers below; the reset makes them
    // transparent.
    EXPECT_EQ(hud->bgColor, 0u);
    EXPECT_EQ(other->bgColor, 0u);
}
