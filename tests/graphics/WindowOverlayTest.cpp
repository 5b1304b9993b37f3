#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/Renderer.h"
#include "graphics/WindowOverlay.h"

#include <gtest/gtest.h>

TEST(WindowOverlay, ChildrenInOrderCursorOnTopInWindowPixels) {
    Renderer::instance().init(false);
    Renderer::instance().setWindowSize(640, 360); // the game is letterboxed at half size
    auto& overlay = WindowOverlay::instance();
    auto sprite = [](double x, uint32_t color) {
        auto s = make<FlxSprite>(x, 5);
        s->makeGraphic(4, 4, color);
        return s;
    };
    auto first = sprite(10, 0xFFFF0000), second = sprite(20, 0xFF00FF00), cursor = sprite(30, 0xFF0000FF);
    overlay.cursor = cursor;
    overlay.add(second);
    overlay.add(first);
    int frames = 0;
    std::pair<int, int> size;
    int frameId = overlay.onFrame([&] { frames++; });
    overlay.onResize([&](int w, int h) { size = {w, h}; });

    overlay.render();
    EXPECT_EQ(frames, 1);
    const DrawList& list = overlay.camera()->drawList;
    ASSERT_EQ(list.quadCount(), 3u);
    // Window pixels: no game scale, no letterbox.
    EXPECT_EQ(overlay.camera()->localToWindow(), (std::array<double, 6>{1, 0, 0, 1, 0, 0}));
    EXPECT_FLOAT_EQ(list.vertexData()[0].x, 20);
    EXPECT_FLOAT_EQ(list.vertexData()[4].x, 10);
    EXPECT_FLOAT_EQ(list.vertexData()[8].x, 30);

    overlay.windowResized(800, 600);
    EXPECT_EQ(size, std::make_pair(800, 600));
    overlay.removeCallback(frameId);
    overlay.remove(second);
    overlay.render();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(overlay.camera()->drawList.quadCount(), 2u);
    overlay.clear();
    FlxG::bitmap.clearCache();
}
