/*
 * Opens the prompt as a sub-state over an empty state and steps the harness so that it is built,
 * answered and closed. The tests count callback runs in local variables captured by reference, and
 * read the state's subState to learn whether the prompt is still up. The last one checks positions
 * and then single pixels of the drawn panel.
 */
#include "app/MusicBeatState.h"
#include "widgets/Prompt.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/BitmapData.h"
#include "ui/FlxButton.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {

struct Editor : MusicBeatState {};

// The flag is static, so it is set before the harness builds its state and cleared again for
// whatever test follows.
class PromptOverlay : public ::testing::Test {
protected:
    void SetUp() override { FlxTransitionableState::skipNextTransOut = true; }
    void TearDown() override { FlxTransitionableState::skipNextTransOut = false; }
};

} // namespace

TEST_F(PromptOverlay, AcceptOnDefaultRunsOkOnceAndShowsNothing) {
    Harness h([] { return make<Editor>(); });
    int ok = 0, cancel = 0;
    auto prompt = make<Prompt>(
        "Lose changes?", 0, [&] { ++ok; }, [&] { ++cancel; }, true);
    h.state()->openSubState(prompt);
    // Three steps rather than one: a prompt that answered again on a later step would raise ok
    // above 1.
    h.step(3);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    // The test's own reference keeps the prompt alive after it has closed, so its panel can still
    // be read; null means it was never drawn.
    EXPECT_EQ(prompt->panel, nullptr);
    EXPECT_EQ(h.state()->subState, nullptr);
}

TEST_F(PromptOverlay, ButtonsRunTheirCallbackAndClose) {
    struct Case {
        bool accept;
        bool withCallbacks;
        int ok, cancel;
    };
    // The last two cases build the prompt without callbacks: pressing a button must then call
    // nothing and still close it.
    for (const Case& c : {Case{true, true, 1, 0}, Case{false, true, 0, 1}, Case{true, false, 0, 0},
                          Case{false, false, 0, 0}}) {
        Harness h([] { return make<Editor>(); });
        int ok = 0, cancel = 0;
        auto prompt = c.withCallbacks ? make<Prompt>(
                                            "Sure?", 0, [&] { ++ok; }, [&] { ++cancel; })
                                      : make<Prompt>("Sure?");
        h.state()->openSubState(prompt);
        h.step(1);
        // Stops here unless the prompt is up, since the next statement goes through its button
        // pointers.
        ASSERT_EQ(h.state()->subState, prompt);
        (c.accept ? prompt->buttonAccept : prompt->buttonNo)->onUp.fire();
        h.step(1);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(h.state()->subState, nullptr) << "either button closes the prompt";
    }
}

TEST_F(PromptOverlay, LayoutLabelsAndRoundedCorners) {
    Harness h([] { return make<Editor>(); });
    // The empty optional leaves the accept label at its default, "OK", while the other label is
    // replaced.
    auto prompt = make<Prompt>("Sure?", 0, nullptr, nullptr, false, std::nullopt, std::string("Keep"));
    h.state()->openSubState(prompt);
    h.step(1);
    EXPECT_EQ(prompt->buttonAccept->getText(), "OK");
    EXPECT_EQ(prompt->buttonNo->getText(), "Keep");
    ASSERT_TRUE(prompt->panel);
    // The 300 by 150 panel is centred in 1280 by 720: (1280 - 300) / 2 is 490 and (720 - 150) / 2
    // is 285.
    EXPECT_DOUBLE_EQ(prompt->panel->x, 490);
    EXPECT_DOUBLE_EQ(prompt->panel->y, 285);
    // 80 / 1.5 is about 53.33, so the buttons sit at about 546.67 and 653.33, equally far from
    // 600.
    EXPECT_NEAR(prompt->buttonAccept->x, 600 - 80 / 1.5, 1e-9);
    EXPECT_NEAR(prompt->buttonNo->x, 600 + 80 / 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(prompt->buttonNo->y, 285 + 150 - 30);

    auto px = prompt->panel->getPixels();
    ASSERT_TRUE(px);
    auto opaque = [&](int x, int y) { return (px->getPixel32(x, y) >> 24) == 0xFF; };
    struct Pixel {
        int x, y;
        bool filled;
        const char* what;
    };
    // The left and right corners are not mirror images, so each has its own expected pixels. In
    // row 1 the fill starts at x 8 and ends at x 292, where a mirror would end at 291; in row 8
    // column 0 is clear but column 299 is filled.
    for (const Pixel& p :
         {Pixel{0, 0, false, "top-left corner cleared"}, Pixel{1, 8, true, "first row of the arc"},
          Pixel{0, 8, false, "the arc starts one pixel in"}, Pixel{8, 1, true, "top of the arc"},
          Pixel{7, 1, false, "outside the arc"}, Pixel{299, 8, true, "right corners start at width - 10"},
          Pixel{299, 7, false, "and their right edges step inwards"},
          Pixel{292, 1, true, "three wide at the top"}, Pixel{293, 1, false, "past those three"},
          Pixel{1, 139, true, "bottom arc begins above the cleared square"},
          Pixel{8, 148, true, "bottom of the arc"}, Pixel{7, 148, false, "outside it"},
          Pixel{0, 149, false, "bottom-left corner"},
          Pixel{150, 149, true, "the strip at y 190 lies below the panel"},
          Pixel{150, 75, true, "the middle"}})
        EXPECT_EQ(opaque(p.x, p.y), p.filled) << p.what << " (" << p.x << ", " << p.y << ")";
    EXPECT_EQ(px->getPixel32(150, 75) & 0xFFFFFF, 0x999999u);
}
