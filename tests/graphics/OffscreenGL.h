#pragma once
// The fixture of the offscreen-GL image tests: a headless GL window of the given size as the game's
// screen, the renderer started on it and fresh cameras; skipped where the machine has no offscreen
// GL. Afterwards the overlay, bitmap cache, texture limit, renderer and window are put back.
#include "core/FlxG.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/Renderer.h"
#include "graphics/WindowOverlay.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

template <int Width, int Height>
class OffscreenGL : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Window::instance().open(WindowMode::HEADLESS_GL, Width, Height) || !Window::instance().hasGL())
            GTEST_SKIP() << "no offscreen GL context";
        FlxG::width = Width;
        FlxG::height = Height;
        ASSERT_TRUE(Renderer::instance().init(true));
        Renderer::instance().setWindowSize(Window::instance().width(), Window::instance().height());
        FlxG::cameras.reset();
    }
    void TearDown() override {
        Renderer::instance().setTextureLimit(0);
        Renderer::instance().setSmallQuadLimit(SmallQuads::DEFAULT_LIMIT);
        FlxG::cameras.reset();
        WindowOverlay::instance().clear();
        FlxG::bitmap.clearCache();
        Renderer::instance().init(false);
        Window::instance().close();
    }
};
