// The coin show at a song's end: where the eight coins land per stage, and how it ends — collected
// with a sound and sparkles, or blinking away when the song earned no coins.
#include "play/PlayState.h"
#include "rewards/CoinsScreen.h"

#include "display/FlxSprite.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include "support/ContentTree.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

namespace {

class EndCoinShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        play = make<PlayState>();
        for (auto* slot : coinSlots()) {
            *slot = make<FlxSprite>(-5, 0);
            (*slot)->visible = false;
        }
        for (auto* slot : shineSlots()) {
            *slot = make<FlxSprite>();
            (*slot)->visible = false;
        }
    }
    void TearDown() override {
        CoinsScreen::lolnocoins = false;
        FlxTimer::globalManager().clear();
        FlxTween::globalManager().clear();
    }
    std::vector<Ref<FlxSprite>*> coinSlots() {
        return {&play->coin,  &play->coin2, &play->coin3, &play->coin4,
                &play->coin5, &play->coin6, &play->coin7, &play->coin8};
    }
    std::vector<Ref<FlxSprite>*> shineSlots() {
        return {&play->shine2, &play->shine4, &play->shine6, &play->shine8};
    }
    // Steps the timers and tweens as the game does, 60 times a second.
    static void advance(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            FlxTimer::globalManager().update(1.0 / 60);
            FlxTween::globalManager().update(1.0 / 60);
        }
    }
    bool allHidden() {
        for (auto* slot : coinSlots())
            if ((*slot)->visible) return false;
        for (auto* slot : shineSlots())
            if ((*slot)->visible) return false;
        return true;
    }
    // No sound files, wherever the tests run: a sound asked for shows as its missing-file line.
    ContentTree content;
    Ref<PlayState> play;
};

} // namespace

TEST_F(EndCoinShowTest, CoinsLandByStage) {
    struct Case {
        const char* stage;
        int boatY;
        double landFrom; // the base plus 65 to 70
        double firstX, lastX;
    };
    const std::vector<Case> cases = {
        {"river", 0, -835, -5, 400},     // the first coin keeps its x
        {"mountain", 0, -135, -300, -5}, // the last one does
        {"studio", 0, 285, 1375, 2025},
        {"nowhere", 0, 65, -5, -5}, // a stage not in the table moves no coin sideways
    };
    for (const auto& c : cases) {
        SetUp();
        CoinsScreen::lolnocoins = true; // no collect ending to move them off their landing
        PlayState::curStage = c.stage;
        play->boatY = c.boatY;
        play->coinmanager();
        EXPECT_DOUBLE_EQ(play->coin->x, c.firstX) << c.stage;
        EXPECT_DOUBLE_EQ(play->coin8->x, c.lastX) << c.stage;
        EXPECT_DOUBLE_EQ(play->shine8->x, c.lastX + 300) << c.stage;
        EXPECT_DOUBLE_EQ(play->coin3->y, -1000);
        EXPECT_TRUE(play->coin5->visible);
        advance(1.5); // the slowest coin falls for 1.4 s
        for (auto* slot : coinSlots()) {
            EXPECT_GE((*slot)->y, c.landFrom - 1e-9) << c.stage;
            EXPECT_LE((*slot)->y, c.landFrom + 5 + 1e-9) << c.stage;
        }
        TearDown();
    }
}

TEST_F(EndCoinShowTest, NoCoinsBlinkAwaySilently) {
    CoinsScreen::lolnocoins = true;
    TraceCapture traces;
    play->coinmanager();
    advance(6.4);
    EXPECT_FALSE(allHidden());
    advance(0.2);
    EXPECT_TRUE(allHidden()) << "all gone 6.5 s after the call";
    EXPECT_FALSE(traces.saw("coincollect"));
    EXPECT_FALSE(traces.saw("so it wroks after 2"));
}

TEST_F(EndCoinShowTest, CollectedCoinsSparkleAndRise) {
    TraceCapture traces;
    play->coinmanager();
    EXPECT_TRUE(traces.saw("so it wroks after 2"));
    advance(0.85);
    EXPECT_FALSE(play->shine4->visible);
    EXPECT_FALSE(traces.saw("coincollect"));
    advance(0.1);
    EXPECT_TRUE(play->shine4->visible);
    EXPECT_TRUE(traces.saw("coincollect")) << "the collect sound was asked for";
    advance(0.6);
    EXPECT_TRUE(play->shine2->visible);
    advance(0.1);
    EXPECT_FALSE(play->shine2->visible) << "the sparkles vanish 1.6 s after the call";
    advance(0.5);
    EXPECT_DOUBLE_EQ(play->coin->alpha, 0);
}
