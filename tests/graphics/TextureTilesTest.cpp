// Bitmaps over the texture limit are drawn in tiles: with the limit lowered, every way of drawing a
// sprite gives the picture one texture gives (offscreen GL), and the no-GL renderer counts the same
// draw calls.
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "graphics/Renderer.h"
#include "graphics/TextureTiles.h"
#include "graphics/WindowOverlay.h"
#include "platform/Window.h"

#include "OffscreenGL.h"
#include "support/ImageDifference.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const int W = 320, H = 320;

// Smooth gradients with a fine checker on top: a seam or a shifted texel shows at once.
Ref<BitmapData> pattern(int w, int h) {
    auto bmp = make<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t r = uint32_t(x * 255 / std::max(1, w - 1)), g = uint32_t(y * 255 / std::max(1, h - 1));
            uint32_t b = ((x / 3 + y / 3) % 2) ? 200 : 40;
            bmp->setPixel32(x, y, 0xFF000000 | (r << 16) | (g << 8) | b);
        }
    return bmp;
}

class TextureTilesGL : public OffscreenGL<W, H> {
protected:
    Ref<BitmapData> frame(FlxSprite& sprite) {
        Renderer& r = Renderer::instance();
        r.beginFrame();
        FlxG::cameras.lock();
        sprite.draw();
        FlxG::cameras.render();
        FlxG::cameras.unlock();
        r.endFrame();
        return r.readPixels();
    }
};

} // namespace

TEST(TextureTiles, LayoutCoversTheBitmapWithSharedBorders) {
    const TextureTiles t = TextureTiles::of(200, 50, 64);
    EXPECT_EQ(t.columns, 4);
    EXPECT_EQ(t.rows, 1);
    int x, y, w, h;
    t.textureRect(1, x, y, w, h);
    EXPECT_EQ(x, 61);
    EXPECT_EQ(w, 64) << "62 content pixels and one shared on each side";
    EXPECT_EQ(h, 50);
    t.textureRect(3, x, y, w, h);
    EXPECT_EQ(x + w, 200);
    EXPECT_FALSE(TextureTiles::of(64, 64, 64).tiled());
    // The deepest chart grid against a common driver limit.
    EXPECT_EQ(TextureTiles::of(360, 30720, 16384).rows, 2);
}

TEST_F(TextureTilesGL, TiledDrawingMatchesOneTexture) {
    struct Case {
        const char* what;
        int w, h;
        std::function<void(FlxSprite&)> setup;
    };
    const std::vector<Case> cases = {
        {"whole wide", 200, 50, [](FlxSprite&) {}},
        {"whole tall", 40, 300, [](FlxSprite&) {}},
        {"frame across a border", 200, 50, [](FlxSprite& s) { s.setClipRect(FlxRect(40, 5, 60, 30)); }},
        {"scaled, smoothed", 200, 50,
         [](FlxSprite& s) {
             s.scale.set(1.5, 2.5);
             s.antialiasing = true;
         }},
        {"flipped", 40, 300,
         [](FlxSprite& s) {
             s.flipX = true;
             s.flipY = true;
         }},
        {"rotated, smoothed", 200, 50,
         [](FlxSprite& s) {
             s.angle = 33;
             s.antialiasing = true;
         }},
        {"rotated tall", 40, 300, [](FlxSprite& s) { s.angle = -70; }},
    };
    for (const Case& c : cases) {
        auto graphic = FlxGraphic::fromBitmapData(pattern(c.w, c.h), true);
        auto sprite = make<FlxSprite>(W / 2.0 - c.w / 2.0, H / 2.0 - c.h / 2.0);
        sprite->loadGraphic(graphic);
        c.setup(*sprite);
        Renderer::instance().setTextureLimit(0);
        auto whole = frame(*sprite);
        const int untiledCalls = Renderer::instance().lastFrameDrawCalls();
        Renderer::instance().setTextureLimit(64);
        auto tiled = frame(*sprite);
        ASSERT_TRUE(whole && tiled) << c.what;
        EXPECT_LE(maxDifference(*whole, *tiled), 1) << c.what;
        EXPECT_GT(Renderer::instance().lastFrameDrawCalls(), untiledCalls) << c.what << ": drawn in tiles";
    }
}

TEST(TextureTilesNoGL, CountsOneDrawCallPerTileTouched) {
    Renderer::instance().init(false);
    FlxG::cameras.reset();
    auto sprite = make<FlxSprite>(0, 0);
    sprite->loadGraphic(FlxGraphic::fromBitmapData(pattern(200, 50), true));
    auto drawCalls = [&] {
        Renderer& r = Renderer::instance();
        r.beginFrame();
        FlxG::cameras.lock();
        sprite->draw();
        FlxG::cameras.render();
        FlxG::cameras.unlock();
        r.endFrame();
        return r.lastFrameDrawCalls();
    };
    const int whole = drawCalls();
    Renderer::instance().setTextureLimit(64);
    EXPECT_EQ(drawCalls(), whole + 3) << "four tiles where there was one texture";
    Renderer::instance().setTextureLimit(0);
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache();
}
