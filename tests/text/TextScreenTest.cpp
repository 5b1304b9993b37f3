// Texts inside a running game: typed text follows the frame clock and the scripted keys, and a
// drawn text reaches the screen.
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/FlxTypeText.h"
#include "graphics/BitmapData.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "platform/Window.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {

// The typing speed is 0.05 s per letter and ENTER is the skip key. The completion callback counts
// its calls, so a test can tell one completion from a repeated one.
struct TypingState : FlxState {
    Ref<FlxTypeText> typed;
    int completions = 0;
    void create() override {
        typed = make<FlxTypeText>(10, 10, 300, "Welcome to the lanes", 24);
        typed->start(0.05, true, false, std::vector<int>{FlxKey::ENTER}, [this] { ++completions; });
        add(typed);
    }
};

} // namespace

TEST(TextScreen, TypedTextFollowsTheFramesAndSkipsOnAScriptedKey) {
    Harness h([] { return make<TypingState>(); });
    // Six frames of 1/60 s make 0.1 s, which at 0.05 s per letter is two letters: "We".
    h.step(6); // 0.1 s
    auto* s = h.stateAs<TypingState>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->typed->getText(), "We");
    EXPECT_GE(s->typed->regenerations(), 1) << "drawn while typing";
    HeadlessInput::Event enter;
    enter.kind = HeadlessInput::Event::Kind::KEY_DOWN;
    enter.code = FlxKey::ENTER;
    // Frame 8 falls within the next four frames. Typing alone would have reached about three
    // letters by then, so the full text can come from the skip alone.
    HeadlessInput::schedule(8, enter);
    h.step(4);
    EXPECT_EQ(s->typed->getText(), "Welcome to the lanes");
    EXPECT_EQ(s->completions, 1);
}

TEST(TextScreen, OutlinedTextReachesTheScreenshot) {
    struct Shown : FlxState {
        void create() override {
            setBgColor(0xFF000000);
            auto t = make<FlxText>(4, 4, 0, "HI", 32);
            t->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFFFF0000, 2);
            add(t);
        }
    };
    Harness::Options opt;
    opt.backend = WindowMode::HEADLESS_GL;
    opt.width = 96;
    opt.height = 48;
    Harness h([] { return make<Shown>(); }, opt);
    // Asked after the harness is built, because the harness is what opens the window with the
    // chosen backend.
    if (!Window::instance().hasGL()) GTEST_SKIP() << "no offscreen GL on this machine";
    h.step(1);
    std::string path = (h.dataDir() / "text.png").string();
    ASSERT_TRUE(h.screenshot(path));
    auto shot = BitmapData::fromFile(path);
    ASSERT_TRUE(shot);
    int white = 0, red = 0;
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x) {
            std::uint32_t p = shot->getPixel(x, y);
            // Adds 1 for each exact match. Antialiased edge pixels blend two colours and match
            // neither, so the checks below ask for a minimum and not an exact count.
            white += p == 0xFFFFFF;
            red += p == 0xFF0000;
        }
    EXPECT_GT(white, 20) << "glyph interiors";
    EXPECT_GT(red, 20) << "outline";
    // This pixel is near the bottom right corner of the 96 by 48 screen, clear of both glyphs and
    // outline.
    EXPECT_EQ(shot->getPixel(90, 44), 0u) << "background beyond the text";
}
