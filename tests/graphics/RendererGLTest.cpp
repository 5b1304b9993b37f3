// Image test: a small scene drawn in offscreen GL against a stored PNG (±1 per channel).
// Regenerate the PNG with VELMORA_UPDATE_GOLDEN=1 after a deliberate change.
#include "sprites/SolidFill.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/FlxShader.h"
#include "graphics/Renderer.h"
#include "graphics/WindowOverlay.h"
#include "platform/Window.h"
#include "util/Trace.h"

#include "OffscreenGL.h"
#include "support/ImageDifference.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

const int W = 96, H = 64;

class RendererGL : public OffscreenGL<W, H> {
protected:
    Ref<BitmapData> frame() {
        Renderer& r = Renderer::instance();
        r.beginFrame();
        FlxG::cameras.lock();
        for (auto& s : scene) s->draw();
        FlxG::cameras.render();
        WindowOverlay::instance().render();
        FlxG::cameras.unlock();
        r.endFrame();
        return r.readPixels();
    }
    std::vector<Ref<FlxSprite>> scene;
};

Ref<BitmapData> checker() {
    auto bmp = make<BitmapData>(8, 8, true, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) bmp->setPixel32(x, y, ((x / 2 + y / 2) % 2) ? 0xFFFF8000 : 0x800000FF);
    return bmp;
}

} // namespace

TEST_F(RendererGL, SmallSceneMatchesGoldenImage) {
    FlxG::camera->bgColor = 0xFF202840;
    auto tex = FlxGraphic::fromBitmapData(checker(), false, "checker");

    auto plain = make<FlxSprite>(4, 4);
    plain->loadGraphic(tex);
    plain->scale.set(2, 2);
    plain->updateHitbox();

    auto turned = make<FlxSprite>(30, 6);
    turned->loadGraphic(tex);
    turned->angle = 45;
    turned->scale.set(2, 1);
    turned->color = 0x80FF80;
    turned->antialiasing = true;

    auto added = make<FlxSprite>(8, 30);
    added->makeGraphic(20, 12, 0xFF00A000);
    added->blend = BlendMode::ADD;
    added->alpha = 0.5;

    auto shaded = make<FlxSprite>(60, 30);
    shaded->makeGraphic(16, 16, 0xFFFFFFFF);
    auto shader = make<FlxGraphicsShader>(R"(#version 120
#pragma header
uniform vec3 tint;
void main() {
    #pragma body
    gl_FragColor = vec4(tint * gl_FragColor.a, gl_FragColor.a);
})");
    shader->setFloatArray("tint", {0.25, 0.5, 1.0});
    shaded->shader = shader;

    // A second, zoomed camera with a transparent background over the right part of the screen.
    auto hud = make<FlxCamera>(56, 0, 40, 28, 2);
    hud->bgColor = 0;
    FlxG::cameras.add(hud, false);
    auto onHud = make<FlxSprite>(20, 10);
    onHud->makeGraphic(6, 6, 0xFFFFFF00);
    onHud->setCamera(hud);
    FlxG::camera->flash(0x40FFFFFF, 1);
    FlxG::cameras.update(0.5);

    scene = {plain, turned, added, shaded, onHud};
    auto image = frame();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, W);
    EXPECT_EQ(Renderer::instance().lastFrameDrawCalls(), 7); // bg, 4 runs, flash, hud sprite

    expectGolden(*image, "graphics/golden_scene.png", 1);
}

TEST_F(RendererGL, BrokenShaderIsTracedOnceAndFallsBack) {
    FlxG::camera->bgColor = 0xFF000000;
    auto s = make<FlxSprite>(0, 0);
    s->makeGraphic(W, H, 0xFFFF0000);
    s->shader = make<FlxGraphicsShader>("#pragma header\nvoid main() { this is not glsl }");
    scene = {s};
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& l) { lines.push_back(l); });
    auto first = frame();
    auto second = frame();
    Trace::setSink({});
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(s->shader->failed());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getPixel32(W / 2, H / 2), 0xFFFF0000u);
}

// Shaders of one text share one program and its text; each still draws with its own values.
TEST_F(RendererGL, ShadersOfOneSourceShareTheProgramNotTheValues) {
    const std::string source = "#pragma header\nuniform float level;\n"
                               "void main() { gl_FragColor = vec4(level, 0.0, 0.0, 1.0); }";
    std::vector<Ref<FlxShader>> shaders;
    for (int i = 0; i < 2; ++i) {
        auto s = make<FlxSprite>(i * W / 2.0, 0);
        s->makeGraphic(W / 2, H, 0xFFFFFFFF);
        auto shader = make<FlxGraphicsShader>(source);
        shader->setFloat("level", i == 0 ? 1.0 : 0.0);
        s->shader = shader;
        shaders.push_back(shader);
        scene.push_back(s);
    }
    auto image = frame();
    ASSERT_TRUE(image);
    EXPECT_EQ(&shaders[0]->linked(), &shaders[1]->linked());
    EXPECT_NE(shaders[0]->linked().program, 0u);
    EXPECT_EQ(image->getPixel32(W / 4, H / 2), 0xFFFF0000u);
    EXPECT_EQ(image->getPixel32(3 * W / 4, H / 2), 0xFF000000u);
}

TEST_F(RendererGL, AStretchedPixelDrawsTheSameAsAFullSizeBitmap) {
    // Over a pattern, half transparent, at a fractional place, on a zoomed camera.
    auto ground = make<FlxSprite>(0, 0);
    ground->loadGraphic(FlxGraphic::fromBitmapData(checker()));
    ground->setGraphicSize(W, H);
    ground->updateHitbox();
    FlxG::camera->setZoom(1.25);
    auto draw = [&](bool stretched) {
        auto fill = make<FlxSprite>(10.5, 7.25);
        if (stretched)
            SolidFill::make(*fill, 41, 23, 0xFF30C060);
        else
            fill->makeGraphic(41, 23, 0xFF30C060);
        fill->alpha = 0.6;
        scene = {ground, fill};
        return frame();
    };
    auto full = draw(false), stretched = draw(true);
    ASSERT_TRUE(full && stretched);
    EXPECT_LE(maxDifference(*full, *stretched), 1);
}

TEST_F(RendererGL, TexturesFollowBitmapChanges) {
    auto bmp = make<BitmapData>(4, 4, true, 0xFF0000FF);
    auto s = make<FlxSprite>(0, 0);
    s->loadGraphic(FlxGraphic::fromBitmapData(bmp, false, "live"));
    s->setGraphicSize(W, H);
    s->updateHitbox();
    scene = {s};
    EXPECT_EQ(frame()->getPixel32(10, 10), 0xFF0000FFu);
    bmp->fill(0xFF00FF00);
    EXPECT_EQ(frame()->getPixel32(10, 10), 0xFF00FF00u);
}

TEST_F(RendererGL, LongBatchesDrawEveryQuadInItsPlace) {
    // A pixel-sized sprite on most pixels: thousands of quads in batches that start and end
    // anywhere, so every quad is drawn by a draw of its own batch at its own place.
    FlxG::camera->bgColor = 0xFF000000;
    auto white = FlxGraphic::fromBitmapData(make<BitmapData>(1, 1, true, 0xFFFFFFFF), false, "white-1");
    auto red = FlxGraphic::fromBitmapData(make<BitmapData>(1, 1, true, 0xFFFF0000), false, "red-1");
    auto expected = [](int x, int y) -> uint32_t {
        if ((x * 7 + y * 3) % 5 == 0) return 0xFF000000;
        return y >= 20 && y < 27 ? 0xFFFF0000 : 0xFFFFFFFF;
    };
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            if (expected(x, y) == 0xFF000000) continue;
            auto s = make<FlxSprite>(x, y);
            s->loadGraphic(expected(x, y) == 0xFFFF0000 ? red : white);
            scene.push_back(s);
        }
    auto image = frame();
    ASSERT_TRUE(image);
    EXPECT_EQ(Renderer::instance().lastFrameDrawCalls(), 4); // bg, white, red, white
    int wrong = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            if (image->getPixel32(x, y) != expected(x, y) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << image->getPixel32(x, y);
    EXPECT_EQ(wrong, 0);
}

TEST_F(RendererGL, SmallSpritesDrawAsOneTriangleWithTheSamePixels) {
    FlxG::camera->bgColor = 0xFF000000;
    Renderer& renderer = Renderer::instance();
    // One 4×4 square: its triangle reaches to 8×8, and the half past the square stays untouched.
    auto square = make<FlxSprite>(10, 10);
    square->makeGraphic(4, 4, 0xFFFFFFFF);
    scene = {square};
    auto alone = frame();
    ASSERT_TRUE(alone);
    EXPECT_EQ(renderer.lastFrameSmallQuads(), 1);
    for (int y = 8; y < 20; y++)
        for (int x = 8; x < 20; x++) {
            const bool inside = x >= 10 && x < 14 && y >= 10 && y < 14;
            EXPECT_EQ(alone->getPixel32(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }

    // Turned sprites of a few pixels with larger ones in the same batch, against every quad drawn as
    // two triangles: only pixels whose centre lies on an edge may differ (float rounding).
    auto tex = FlxGraphic::fromBitmapData(checker(), false, "checker");
    std::mt19937 rng(7);
    // All on screen: an 8 × 8 texture, turned about its centre.
    std::uniform_real_distribution<double> ux(-2, W - 6), uy(-2, H - 6), angle(0, 360), size(0.3, 0.7);
    scene.clear();
    for (int i = 0; i < 150; i++) {
        auto s = make<FlxSprite>(ux(rng), uy(rng));
        s->loadGraphic(tex);
        s->angle = angle(rng);
        const double k = i % 10 == 0 ? 2.5 : size(rng);
        s->scale.set(k, k);
        scene.push_back(s);
    }
    auto one = frame();
    const int small = renderer.lastFrameSmallQuads();
    renderer.setSmallQuadLimit(0);
    auto two = frame();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(small, 135);
    EXPECT_EQ(renderer.lastFrameSmallQuads(), 0);
    int differing = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) differing += one->getPixel32(x, y) != two->getPixel32(x, y);
    EXPECT_LE(differing, W * H / 200) << "of " << W * H << " pixels";
}

TEST_F(RendererGL, OpaqueBackgroundsClearOnlyTheirCamera) {
    // Backgrounds of cameras over one another: opaque ones replace what is under them inside their
    // own area only (a turned one fills its whole area too), a see-through one blends.
    FlxG::camera->bgColor = 0xFFFF0000;
    auto inset = make<FlxCamera>(8, 8, 24, 16);
    inset->bgColor = 0xFF0000FF;
    auto glass = make<FlxCamera>(40, 8, 24, 16);
    glass->bgColor = 0x80FFFFFF;
    auto turned = make<FlxCamera>(64, 32, 24, 24);
    turned->bgColor = 0xFF00FF00;
    turned->angle = 45;
    for (auto& cam : {inset, glass, turned}) FlxG::cameras.add(cam, false);
    auto image = frame();
    ASSERT_TRUE(image);
    struct Case {
        int x, y;
        uint32_t colour;
    } cases[] = {
        {2, 2, 0xFFFF0000},   {8, 8, 0xFF0000FF},   {31, 23, 0xFF0000FF}, {32, 24, 0xFFFF0000},
        {7, 12, 0xFFFF0000},  {76, 44, 0xFF00FF00}, {64, 32, 0xFF00FF00}, {87, 55, 0xFF00FF00},
        {88, 56, 0xFFFF0000}, {63, 40, 0xFFFF0000},
    };
    for (const Case& c : cases) EXPECT_EQ(image->getPixel32(c.x, c.y), c.colour) << c.x << "," << c.y;
    // Half of white over red.
    const uint32_t blended = image->getPixel32(50, 16);
    EXPECT_EQ(blended >> 16 & 0xFF, 0xFFu);
    EXPECT_NEAR(int(blended >> 8 & 0xFF), 0x80, 1);
    EXPECT_NEAR(int(blended & 0xFF), 0x80, 1);
}
