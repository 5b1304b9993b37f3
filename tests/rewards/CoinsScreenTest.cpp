// The coin reward overlay: the pay formula, the timed reveal with the award added to the saved
// balance (flushed, so a crash right after keeps it), ENTER taken once after the reveal, and a song
// finished from free play paying out and leading back to free play.
#include "app/MusicBeatState.h"
#include "content/ClientPrefs.h"
#include "menus/FreeplayState.h"
#include "menus/MenuFixture.h"
#include "play/PlayState.h"
#include "rewards/CoinsScreen.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "save/FlxSave.h"
#include "util/Std.h"

#include "support/TraceCapture.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

// The play screen at a song's end, as far as the overlay sees it.
struct WonScreen : MusicBeatState {
    // The overlay works out the pay in its constructor, so the play counters must be set before
    // this screen is created. With persistentUpdate the screen goes on updating beneath the open
    // overlay.
    void create() override {
        MusicBeatState::create();
        persistentUpdate = true;
        overlay = make<CoinsScreen>();
        openSubState(overlay);
    }
    std::string_view className() const override { return "WonScreen"; }
    Ref<CoinsScreen> overlay;
};

class CoinsScreenTest : public MenuFixture {
protected:
    // These are statics that CoinsScreen reads when it is constructed. Call this before reward()
    // or make<CoinsScreen>(), since later changes do not alter a pay already worked out.
    static void counters(double rating, int sicks, int misses, int difficulty = 1, bool botplay = false) {
        PlayState::ratingPercent = rating;
        PlayState::sicks = sicks;
        PlayState::songMisses = misses;
        PlayState::storyDifficulty = difficulty;
        ClientPrefs::gameplaySettings.set("botplay", botplay);
    }
    // The overlay over a won screen, with `coins` stored before the start (none: the key missing).
    static std::unique_ptr<Harness> reward(std::optional<Dynamic> coins,
                                           Harness::DataFolder folder = Harness::DataFolder::FRESH) {
        Harness::Options options;
        options.dataFolder = folder;
        // The balance is stored inside the factory, before the screen and its overlay are made, so
        // the overlay finds it there. The harness is returned by pointer so that a test can end
        // the run early with reset().
        return std::make_unique<Harness>(
            [coins] {
                if (coins)
                    saveBeforeStart({{"coins", *coins}});
                else
                    saveBeforeStart({});
                return make<WonScreen>();
            },
            options);
    }
    static CoinsScreen& overlay(Harness& h) { return *h.stateAs<WonScreen>()->overlay; }
    // Reads the save held in memory; whether a balance reached the disk needs a newly bound
    // FlxSave.
    static Dynamic savedCoins() { return FlxG::save.data.get("coins"); }
};

} // namespace

TEST_F(CoinsScreenTest, ThePayFollowsTheFormulaAndIsKnownWhenTheConstructorReturns) {
    struct Case {
        double rating;
        int sicks, misses, difficulty;
        bool botplay;
        double accuracy, sick, missed, amount;
        // The expected lolnocoins flag, true when the pay comes to 0.
        bool none;
        const char* missesText;
    };
    // Accuracy pays 50 × rating, sicks pay one coin for six, and each miss costs half a coin; each
    // part is rounded on its own with halves going up. The first row gives 25 + 33 (200 / 6 =
    // 33.3) - 2 (3 / 2 = 1.5) = 56. In the fourth, 13 - 60 is held at 0. Botplay pays nothing,
    // though its parts are still worked out.
    const Case cases[] = {
        {0.5, 200, 3, 1, false, 25, 33, 2, 56, false, "\n\n-2"},
        {0.5, 3, 1, 1, false, 25, 1, 1, 25, false, "\n\n-1"},
        {0.75, 9, 0, 1, false, 38, 2, 0, 40, false, "\n\n0"},
        {0.25, 0, 120, 1, false, 13, 0, 60, 0, true, "\n\n-60"},
        {0.0, 0, 0, 1, false, 0, 0, 0, 0, true, "\n\n0"},
        {0.5, 200, 3, 2, true, 25, 33, 2, 0, true, "\n\n-2"},
    };
    for (const Case& c : cases) {
        // The flag is static, so it is cleared for each row; otherwise a true from the row before
        // could be taken for this one's result.
        CoinsScreen::lolnocoins = false;
        counters(c.rating, c.sicks, c.misses, c.difficulty, c.botplay);
        auto screen = make<CoinsScreen>();
        SCOPED_TRACE(testing::Message() << c.rating << " " << c.sicks << " " << c.misses);
        EXPECT_EQ(screen->accuracyscore, c.accuracy);
        EXPECT_EQ(screen->sickscore, c.sick);
        EXPECT_EQ(screen->missescore, c.missed);
        EXPECT_EQ(screen->coinamount, c.amount);
        EXPECT_EQ(CoinsScreen::lolnocoins, c.none);
        EXPECT_EQ(screen->missescoinText->getText(), c.missesText);
        screen->destroy();
    }
}

// The award and the display come at different times: the balance changes in the save at 4.2 s,
// while the texts on screen follow at 5 s. Difficulty 2 is hard, which multiplies the pay by 1.5.
TEST_F(CoinsScreenTest, TheRevealAwardsAtFourPointTwoSecondsAndShowsTheBonusFromFive) {
    counters(0.5, 200, 3, 2);
    auto h = reward(Dynamic(10));
    CoinsScreen& screen = overlay(*h);
    // 243 frames are 4.05 s, just short of the award; the 12 below reach 4.25 s, just past it, and
    // the 50 after that reach about 5.1 s.
    h->step(4 * 60 + 3);
    EXPECT_EQ(screen.cointotaltext->getText(), "56") << "the total before the hard bonus";
    EXPECT_EQ(savedCoins(), Dynamic(10)) << "no award before the stamp's pulse";
    h->step(12);
    // The balance went in as the integer 10 and comes back as a float.
    EXPECT_TRUE(savedCoins().isFloat());
    EXPECT_EQ(savedCoins().asFloat(), 94.0) << "10 + 56 × 1.5";
    EXPECT_EQ(screen.coinsavetext->getText(), "10") << "the wallet shows the old balance until 5 s";
    EXPECT_FALSE(screen.okpressnowlol);
    h->step(50);
    EXPECT_EQ(screen.cointotaltext->getText(), "84");
    EXPECT_EQ(screen.coinsavetext->getText(), "94");
    EXPECT_TRUE(screen.okpressnowlol);
    EXPECT_GT(screen.hardbonus->alpha, 0) << "the stamp shows on hard";
}

TEST_F(CoinsScreenTest, AMissingOrTextBalanceBecomesANumber) {
    struct Case {
        std::optional<Dynamic> stored;
        const char* shownBefore;
        double after;
        bool traced;
    };
    // The pay is 40 in each row (38 for accuracy and 2 for sicks), so the last number is 40 plus
    // what the stored value is worth: nothing for a missing key, 12 for the text "12", and nothing
    // for text that is no number, which is also traced.
    const Case cases[] = {
        {std::nullopt, "null", 40, false},
        {Dynamic(0), "0", 40, false},
        {Dynamic("12"), "12", 52, false},
        {Dynamic("lots"), "0", 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownBefore);
        counters(0.75, 9, 0);
        // Made before the overlay so that a trace from its construction is caught too.
        TraceCapture traces;
        auto h = reward(c.stored);
        EXPECT_EQ(overlay(*h).coinsavetext->getText(), c.shownBefore);
        h->step(5 * 60 + 5);
        ASSERT_TRUE(savedCoins().isNumber()) << Std::string(savedCoins());
        EXPECT_EQ(savedCoins().asFloat(), c.after);
        EXPECT_EQ(traces.saw("not a number"), c.traced);
        // The run ends before the save is erased, so the next row starts without this one's
        // balance.
        h.reset();
        FlxG::save.erase();
    }
}

TEST_F(CoinsScreenTest, EnterActsOnceAfterTheRevealAndLeavesForFreePlay) {
    counters(0.5, 200, 3);
    // Given a non-zero value so that the reset checked below can be seen.
    PlayState::goods = 4;
    CoinsScreen::lolnocoins = true;
    auto h = reward(Dynamic(0));
    h->step(3 * 60);
    press(*h, FlxKey::ENTER);
    EXPECT_EQ(PlayState::sicks, 200) << "ENTER during the reveal is ignored";
    h->step(2 * 60 + 10);
    int switches = 0;
    // Counts the state switches: two ENTER presses in a row must start only one.
    const int counter = FlxG::signals.preStateSwitch.add([&] { ++switches; });
    press(*h, FlxKey::ENTER);
    press(*h, FlxKey::ENTER);
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(PlayState::goods, 0);
    EXPECT_EQ(PlayState::songMisses, 0);
    EXPECT_EQ(PlayState::ratingPercent, 0);
    ASSERT_TRUE(reach<FreeplayState>(*h, 240));
    EXPECT_EQ(switches, 1);
    EXPECT_FALSE(CoinsScreen::lolnocoins);
    FlxG::signals.preStateSwitch.remove(counter);
}

// The block inside EXPECT_EXIT runs in a child process, so its memory is out of reach here and the
// balance has to be read from the file. SIGKILL cannot be caught, so no destructor or exit handler
// gets a chance to save late. At 260 frames, about 4.3 s, the award at 4.2 s has just been made.
TEST_F(CoinsScreenTest, AnAwardSurvivesAProcessKilledRightAfterIt) {
    // The child saves where this process does and is killed as soon as the award is in; only what
    // reached the disk is left.
    EXPECT_EXIT(
        {
            counters(0.5, 200, 3);
            auto h = reward(Dynamic(7), Harness::DataFolder::GAME);
            h->step(4 * 60 + 20);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // Drops what this process holds of the save, so that bind reads the file the child left.
    FlxSave::forgetStores();
    FlxSave store;
    ASSERT_TRUE(store.bind("zardle", "dorrimew"));
    // The 7 stored at the start plus the pay of 56.
    EXPECT_EQ(store.data.get("coins").asFloat(), 63.0);
    store.erase();
}
