#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/Renderer.h"

#include <gtest/gtest.h>

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::width = 1280;
        FlxG::height = 720;
        Renderer::instance().init(false);
        Renderer::instance().setWindowSize(1280, 720);
        FlxG::cameras.reset();
    }
    void TearDown() override {
        FlxG::cameras.reset();
        FlxG::bitmap.clearCache();
    }
};

std::pair<double, double> toWindow(const FlxCamera& cam, double lx, double ly) {
    auto m = cam.localToWindow();
    return {m[0] * lx + m[2] * ly + m[4], m[1] * lx + m[3] * ly + m[5]};
}

} // namespace

TEST_F(SpriteTest, SizeFormulas) {
    struct Case {
        double w, h;   // setGraphicSize arguments
        double sx, sy; // scale after it
        double hw, hh; // hitbox after updateHitbox
        double ox, oy; // offset after updateHitbox
    };
    const Case cases[] = {
        {200, 0, 2, 2, 200, 100, -50, -25},
        {0, 25, 0.5, 0.5, 50, 25, 25, 12.5},
        {50, 100, 0.5, 2, 50, 100, 25, -25},
        {0, 0, 1, 1, 100, 50, 0, 0}, // both ≤ 0: nothing changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        FlxSprite s(10, 20);
        s.makeGraphic(100, 50);
        s.setGraphicSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(s.scale.x, c.sx);
        EXPECT_DOUBLE_EQ(s.scale.y, c.sy);
        EXPECT_EQ(s.width, 100); // the hitbox waits for updateHitbox
        s.updateHitbox();
        EXPECT_DOUBLE_EQ(s.width, c.hw);
        EXPECT_DOUBLE_EQ(s.height, c.hh);
        EXPECT_DOUBLE_EQ(s.offset.x, c.ox);
        EXPECT_DOUBLE_EQ(s.offset.y, c.oy);
        EXPECT_EQ(s.origin, FlxPoint(50, 25));
    }
    // A mirrored scale still gives a positive hitbox.
    FlxSprite m;
    m.makeGraphic(10, 10);
    m.scale.set(-2, 1);
    m.updateHitbox();
    EXPECT_EQ(m.width, 20);
}

TEST_F(SpriteTest, CentringAndMidpoints) {
    FlxSprite s(0, 0);
    s.makeGraphic(100, 40);
    s.setGraphicSize(200);
    s.updateHitbox();
    s.screenCenter();
    EXPECT_DOUBLE_EQ(s.x, (1280 - 200) / 2.0); // by hitbox
    EXPECT_DOUBLE_EQ(s.y, (720 - 80) / 2.0);
    s.screenCenter(FlxAxes::X);
    s.x = 10, s.y = 20;
    s.offset.set(7, 7);
    EXPECT_EQ(s.getMidpoint(), FlxPoint(110, 60));       // hitbox centre, offset ignored
    EXPECT_EQ(s.getGraphicMidpoint(), FlxPoint(60, 40)); // frame centre, offset ignored

    s.width = 60, s.height = 20;
    s.centerOffsets();
    EXPECT_EQ(s.offset, FlxPoint(20, 10));
    s.centerOffsets(true);
    EXPECT_EQ(s.x, 30);
    s.origin.set(0, 0);
    s.centerOrigin();
    EXPECT_EQ(s.origin, FlxPoint(50, 20));
}

TEST_F(SpriteTest, FramesAssignmentAndSharedGraphics) {
    FlxSprite s;
    s.makeGraphic(30, 20, 0xFFFF0000);
    s.animation.add("a", {0});
    s.scale.set(2, 3);
    s.offset.set(4, 5);
    s.width = 1;
    FlxSprite t;
    t.makeGraphic(30, 20, 0xFFFF0000);
    EXPECT_EQ(s.getGraphic(), t.getGraphic()); // same size and colour share one bitmap
    EXPECT_EQ(s.getGraphic()->useCount(), 2);
    FlxSprite u;
    u.makeGraphic(30, 20, 0xFFFF0000, true);
    EXPECT_NE(u.getGraphic(), s.getGraphic());

    // Grid cut: frame width defaults to the image height.
    auto strip = FlxGraphic::fromBitmapData(make<BitmapData>(64, 16, true, 0xFFFFFFFF), false, "strip");
    s.loadGraphic(strip, true);
    EXPECT_EQ(s.numFrames(), 4);
    EXPECT_FALSE(s.animation.exists("a")); // new frames drop the animations
    EXPECT_EQ(s.frameWidth, 16);
    EXPECT_EQ(s.width, 16);
    EXPECT_EQ(s.origin, FlxPoint(8, 8));
    EXPECT_EQ(s.scale, FlxPoint(2, 3)); // scale and offset survive
    EXPECT_EQ(s.offset, FlxPoint(4, 5));
    EXPECT_EQ(t.getGraphic()->useCount(), 1);

    // A missing asset leaves the sprite as it was.
    testing::internal::CaptureStdout();
    s.loadGraphic("no/such.png");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.getGraphic(), strip);
}

TEST_F(SpriteTest, CameraTransformWithScrollFactorAndZoom) {
    auto cam = make<FlxCamera>(10, 0, 200, 100, 2);
    FlxG::cameras.add(cam);
    cam->scroll.set(40, 20);
    FlxSprite s(100, 50);
    s.makeGraphic(10, 10);
    s.scrollFactor.set(0.5, 1);
    EXPECT_EQ(s.getScreenPosition(cam), FlxPoint(80, 30));
    float pos[8], uv[8];
    ASSERT_TRUE(s.computeQuad(*cam, pos, uv));
    EXPECT_FLOAT_EQ(pos[0], 80); // 100 − 40·0.5
    EXPECT_FLOAT_EQ(pos[1], 30); // 50 − 20·1
    // Zoom about the camera centre, then the camera's place on the game screen.
    struct Case {
        int winW, winH;
        double x, y;
    };
    const Case cases[] = {
        {1280, 720, 70, 10},   // 10 + 100 + (80 − 100)·2, 0 + 50 + (30 − 50)·2
        {2560, 1440, 140, 20}, // window twice the game size
        {1280, 1000, 70, 150}, // letterboxed: 140 px bands above and below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winH);
        Renderer::instance().setWindowSize(c.winW, c.winH);
        auto [wx, wy] = toWindow(*cam, pos[0], pos[1]);
        EXPECT_NEAR(wx, c.x, 1e-9);
        EXPECT_NEAR(wy, c.y, 1e-9);
    }
    // Rotation and scale about the origin; flips swap corners, not texture coordinates.
    s.scrollFactor.set(0, 0);
    s.x = s.y = 0;
    s.angle = 90;
    s.scale.set(2, 1);
    ASSERT_TRUE(s.computeQuad(*cam, pos, uv));
    EXPECT_NEAR(pos[0], 10, 1e-4); // TL (−5,−5)·(2,1) = (−10,−5), turned 90° → (5,−10), + origin
    EXPECT_NEAR(pos[1], -5, 1e-4);
    s.angle = 0;
    s.scale.set(1, 1);
    s.flipX = true;
    ASSERT_TRUE(s.computeQuad(*cam, pos, uv));
    EXPECT_FLOAT_EQ(pos[0], 10);
    EXPECT_FLOAT_EQ(uv[0], 0);
}

TEST_F(SpriteTest, CullingClipAndBatching) {
    auto cam = FlxG::camera;
    cam->setZoom(2); // visible local region: the central half
    auto sprite = [](double x, double y, uint32_t c = 0xFFFFFFFF) {
        auto s = make<FlxSprite>(x, y);
        s->makeGraphic(10, 10, c);
        return s;
    };
    auto inside = sprite(640, 360), edge = sprite(315, 175), outside = sprite(300, 160);
    EXPECT_TRUE(inside->isOnScreen(cam));
    EXPECT_TRUE(edge->isOnScreen(cam));
    EXPECT_FALSE(outside->isOnScreen(cam));

    cam->lock(); // the opaque background is the first quad
    inside->draw();
    outside->draw();
    EXPECT_EQ(cam->drawList.quadCount(), 2u);

    // Clip rect: rounded on assignment, the caller's later changes ignored; empty draws nothing.
    FlxRect r(0.4, 0.6, 5.5, 3.2);
    inside->setClipRect(r);
    r.width = 100;
    EXPECT_EQ(*inside->getClipRect(), FlxRect(0, 1, 6, 3));
    float pos[8], uv[8];
    ASSERT_TRUE(inside->computeQuad(*cam, pos, uv));
    EXPECT_FLOAT_EQ(pos[2] - pos[0], 6);
    EXPECT_FLOAT_EQ(uv[3], 0.1f);
    inside->setClipRect(FlxRect(0, 0, 0, 5));
    EXPECT_FALSE(inside->computeQuad(*cam, pos, uv));
    inside->setClipRect(std::nullopt);

    // Equal texture and state merge; a tint or another texture between them splits the run.
    cam->setZoom(1);
    auto a = sprite(0, 0), b = sprite(20, 0), other = sprite(40, 0, 0xFF00FF00);
    cam->lock();
    a->draw();
    b->draw();
    EXPECT_EQ(cam->drawList.items.size(), 2u); // background + one run
    b->color = 0xFF0000;
    a->draw();
    b->draw();
    other->draw();
    a->draw();
    // background, [a b a], [tinted b], [other], [a]
    EXPECT_EQ(cam->drawList.items.size(), 5u);
    int before = Renderer::instance().drawCallCount();
    cam->render();
    EXPECT_EQ(Renderer::instance().drawCallCount() - before, 5);

    // Invisible or fully transparent sprites and hidden cameras draw nothing.
    cam->lock();
    a->alpha = 0;
    a->draw();
    b->visible = false;
    cam->visible = false;
    other->draw();
    EXPECT_EQ(cam->drawList.quadCount(), 1u);
}

TEST_F(SpriteTest, FramesWhoseImageIsGoneDrawNothing) {
    Ref<FlxFramesCollection> frames;
    {
        auto graphic = FlxGraphic::fromBitmapData(make<BitmapData>(8, 8), false, "gone");
        frames = graphic->imageFrames();
        FlxG::bitmap.removeByKey("gone");
    }
    // The image was purged and freed; the frames outlived it.
    FlxSprite s;
    s.setFrames(frames);
    float pos[8], uv[8];
    EXPECT_FALSE(s.computeQuad(*FlxG::camera, pos, uv));
    EXPECT_EQ(s.getPixelAt(1, 1), 0u);
    FlxG::camera->lock();
    s.draw();
    EXPECT_EQ(FlxG::camera->drawList.quadCount(), 1u); // only the background
}
