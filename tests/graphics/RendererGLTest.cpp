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
