// The game area fills the window it starts in, and keeps its size (letterboxed) when the window
// changes shape later: the window-fit zoom is applied once, by the renderer, never again by the
// cameras.
#include "app/ApplicationMain.h"
#include "app/Main.h"
#include "content/ClientPrefs.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/FlxSprite.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/Renderer.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "save/FlxSave.h"

#include "support/EarlierSave.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int windowW, windowH;
    // A later size of the window (0: it keeps the first one).
    int resizedW, resizedH;
    int gameW, gameH;
    // Where the game area lands in the window.
    int boxX, boxY, boxW, boxH;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {
protected:
    void TearDown() override {
        Main::shutdown();
        FlxG::save.close();
        FlxSave::forgetStores();
        // The answer seeded below must not make a returning player of a later test's start.
        FlxSave seeded;
        if (seeded.bind("zardle", "dorrimew")) seeded.erase();
        FlxSave::forgetStores();
        Renderer::instance().useOffscreenTarget(0, 0);
        Window::instance().close();
        Clock::global().setManual(false);
    }
};

TEST_P(WindowFit, GameCornersLandOnTheWindowsCornersOrTheLetterbox) {
    const FitCase& c = GetParam();
    Clock::global().setManual(true);
    if (!Window::instance().open(WindowMode::HEADLESS_GL, c.windowW, c.windowH) ||
        !Window::instance().hasGL())
        GTEST_SKIP() << "no offscreen GL context";
    // Not a first start, so the title stays the first screen (no warning screen replaces it).
    ASSERT_TRUE(writeEarlierSave({{"flashing", true}}));
    // The start-up's own road once the window is open: Main fits the game, the game starts.
    ApplicationMain::start();
    ASSERT_TRUE(Main::current && Main::current->game);
    FlxGame& game = *Main::current->game;
    EXPECT_EQ(FlxG::width, c.gameW);
    EXPECT_EQ(FlxG::height, c.gameH);
    int outW = c.resizedW ? c.resizedW : c.windowW, outH = c.resizedH ? c.resizedH : c.windowH;
    ASSERT_TRUE(Renderer::instance().useOffscreenTarget(outW, outH));
    game.onResize(outW, outH);

    // A white sheet over exactly the game area, on a camera of its own above the first screen's
    // (and its wipe). A new camera takes the default zoom, which must stay 1.
    auto top = FlxG::cameras.add(make<FlxCamera>(), false);
    top->bgColor = 0;
    EXPECT_DOUBLE_EQ(top->getZoom(), 1);
    auto sheet = make<FlxSprite>(0, 0);
    sheet->makeGraphic(FlxG::width, FlxG::height, 0xFFFFFFFF);
    sheet->scrollFactor.set(0, 0);
    sheet->setCamera(top);
    FlxG::state()->add(sheet);
    Clock::global().advance(1000.0 / 60);
    game.onEnterFrame();
    Ref<BitmapData> frame = Renderer::instance().readPixels();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, outW);

    auto white = [&](int x, int y) { return (frame->getPixel32(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    int right = c.boxX + c.boxW - 1, bottom = c.boxY + c.boxH - 1;
    for (auto [x, y] : {std::pair{c.boxX, c.boxY}, {right, c.boxY}, {c.boxX, bottom}, {right, bottom}})
        EXPECT_TRUE(white(x, y)) << "game corner at " << x << "," << y;
    if (c.boxY > 0) {
        EXPECT_FALSE(white(outW / 2, c.boxY - 1)) << "letterbox above";
    }
    if (bottom < outH - 1) {
        EXPECT_FALSE(white(outW / 2, bottom + 1)) << "letterbox below";
    }
    if (c.boxX > 0) {
        EXPECT_FALSE(white(c.boxX - 1, outH / 2)) << "letterbox left";
    }
    if (right < outW - 1) {
        EXPECT_FALSE(white(right + 1, outH / 2)) << "letterbox right";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFit,
                         ::testing::Values(
                             // Started in: the game widens or heightens to fill the window.
                             FitCase{1280, 720, 0, 0, 1280, 720, 0, 0, 1280, 720},
                             FitCase{1920, 1080, 0, 0, 1280, 720, 0, 0, 1920, 1080},
                             FitCase{800, 600, 0, 0, 1280, 960, 0, 0, 800, 600},
                             FitCase{2560, 1080, 0, 0, 1707, 720, 0, 0, 2560, 1080},
                             // Resized to another aspect: letterboxed.
                             FitCase{1280, 720, 800, 600, 1280, 720, 0, 75, 800, 450},
                             FitCase{1920, 1080, 2560, 1080, 1280, 720, 320, 0, 1920, 1080}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             const FitCase& c = info.param;
                             std::string name = std::to_string(c.windowW) + "x" + std::to_string(c.windowH);
                             if (c.resizedW)
                                 name +=
                                     "_to_" + std::to_string(c.resizedW) + "x" + std::to_string(c.resizedH);
                             return name;
                         });

} // namespace
