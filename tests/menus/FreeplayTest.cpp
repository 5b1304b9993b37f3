// Free play and the main menu over the demo pack: the lock rule, week difficulty lists, the one
// song request, selection steps, outfits, and the main menu's selection and keys.
#include "content/WeekData.h"
#include "editors/MasterEditorMenu.h"
#include "menus/GameplayChangersSubstate.h"
#include "play/ResetScoreSubState.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

#include "MenuFixture.h"
#include "harness/Harness.h"
#include "support/ContentTree.h"
#include "support/DemoPack.h"

#include <gtest/gtest.h>

namespace {

// Covers the free-play list and the main menu. The lock rule, the difficulty lists and the song
// request are static functions called directly, while the other tests open a screen and drive it
// with keys. Selection, outfit and week data are statics that outlive a screen, so the teardown
// clears the weeks and the base fixture resets the menus' statics. What the save holds must be set
// before the screen is made.
class FreeplayTest : public MenuFixture {
protected:
    void TearDown() override {
        // The lock test puts a week of its own into this static table; left there, it would show
        // up in the next test.
        WeekData::weeksLoaded.clear();
        WeekData::weeksList.clear();
        MenuFixture::TearDown();
    }
    // Free play, past its incoming wipe.
    static std::unique_ptr<Harness> openFreeplay(std::vector<std::pair<std::string, Dynamic>> save = {}) {
        // The save is filled before the screen is made, because its flags decide which extra songs
        // are listed and which outfits are owned.
        auto h = std::make_unique<Harness>([save] {
            saveBeforeStart(save);
            return make<FreeplayState>();
        });
        h->step(50);
        return h;
    }
};

} // namespace

TEST_F(FreeplayTest, WeekLockTruthTable) {
    struct Case {
        bool startUnlocked;
        const char* before;
        std::optional<bool> beforeDone; // the entry in weekCompleted, if any
        bool locked;
    };
    // A week is locked only if it does not start unlocked, names a week before it, and that week
    // is not recorded as done. An absent record and a false one count the same.
    const Case cases[] = {
        {true, "", std::nullopt, false},  {true, "w0", std::nullopt, false},
        {false, "", std::nullopt, false}, {false, "w0", std::nullopt, true},
        {false, "w0", false, true},       {false, "w0", true, false},
    };
    for (const Case& c : cases) {
        // Both tables start empty for each case, since "no entry for w0" has to mean a missing key
        // and not one left by another case.
        WeekData::weeksLoaded.clear();
        StoryMenuState::weekCompleted.clear();
        WeekData::weeksLoaded["w1"] = std::make_shared<WeekData>(
            Dynamic::object({{"startUnlocked", c.startUnlocked}, {"weekBefore", c.before}}), "w1");
        if (c.beforeDone) StoryMenuState::weekCompleted["w0"] = *c.beforeDone;
        // In the failure message, -1 stands for no entry, 0 for false and 1 for true.
        EXPECT_EQ(FreeplayState::weekIsLocked("w1"), c.locked)
            << c.startUnlocked << " '" << c.before << "' " << (c.beforeDone ? int(*c.beforeDone) : -1);
        EXPECT_EQ(StoryMenuState::weekIsLocked("w1"), c.locked);
    }
    // A name that is not in the loaded weeks counts as open.
    EXPECT_FALSE(FreeplayState::weekIsLocked("no such week"));
}

TEST_F(FreeplayTest, WeekDifficultyListsAndTheRequestTakesTheListItIsGiven) {
    const std::vector<std::string> defaults = CoolUtil::defaultDifficulties;
    struct Case {
        std::optional<std::string> text;
        std::vector<std::string> list;
    };
    // Null, blank text, or an empty first name falls back to the defaults; a blank name further on
    // is just dropped. In the fifth case, trimming the whole text gives "Easy , Normal ,Hard ,
    // Expert". After the split, the later names are trimmed again but the first is not, which
    // leaves "Easy " with its space.
    const std::vector<Case> cases = {
        {std::nullopt, defaults},
        {"", defaults},
        {"   ", defaults},
        {"Easy, ,Hard", {"Easy", "Hard"}},
        // The first name is kept as it stands once the whole text is trimmed.
        {" Easy , Normal ,Hard , Expert", {"Easy ", "Normal", "Hard", "Expert"}},
        {",Hard", defaults},
        {"Erect", {"Erect"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeplayState::weekDifficulties(c.text), c.list) << c.text.value_or("null");

    // The index is checked against the list given, and the list becomes the current one.
    EXPECT_NE(FreeplayState::requestSong("Tutorial", 2, {"Easy", "Hard"}), "");
    // An empty string means success, anything else is the reason for refusal. With two names,
    // index 1 is the last valid one and 2 is refused.
    EXPECT_EQ(FreeplayState::requestSong("Tutorial", 1, {"Easy", "Hard"}), "");
    EXPECT_EQ(CoolUtil::difficulties, (std::vector<std::string>{"Easy", "Hard"}));
    EXPECT_EQ(PlayState::SONG["song"].toString(), "Tutorial");
    EXPECT_NE(FreeplayState::requestSong("../Tutorial", 1), "") << "a song name that leaves the data folder";
    EXPECT_NE(FreeplayState::requestSong("No Such Song", 1), "");
}

TEST_F(FreeplayTest, ShiftStepsThreeRowsWrappingOncePerStep) {
    auto h = openFreeplay();
    auto* freeplay = h->stateAs<FreeplayState>();
    ASSERT_NE(freeplay, nullptr);
    ASSERT_EQ(freeplay->songs.size(), 5u) << "the demo's free-play list";
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(FreeplayState::curSelected, 1);
    // SHIFT is held by hand across both presses, because press() releases its own key after one
    // frame.
    HeadlessInput::keyDown(FlxKey::SHIFT);
    press(*h, FlxKey::UP);
    EXPECT_EQ(FreeplayState::curSelected, 4) << "1 - 3 wraps to the last row, not to 3";
    press(*h, FlxKey::DOWN);
    // 4 + 3 = 7 goes to row 0, not to 7 modulo 5 = 2: a step past either end lands on the opposite
    // end.
    EXPECT_EQ(FreeplayState::curSelected, 0) << "4 + 3 wraps to the first row";
    HeadlessInput::keyUp(FlxKey::SHIFT);
    h->step(1);
    // "Normal" is picked by its index in the default list.
    EXPECT_EQ(freeplay->curDifficulty, 1);
    EXPECT_EQ(FreeplayState::lastDifficultyName, "Normal");
}

TEST_F(FreeplayTest, OutfitsGateTheStartAndSpaceOnlyChangesTheOutfit) {
    auto h = openFreeplay({{"goutfitunlocked", true}});
    auto* freeplay = h->stateAs<FreeplayState>();
    ASSERT_NE(freeplay, nullptr);
    EXPECT_EQ(freeplay->skinText->getText(), "SKIN: Standard");
    // SPACE is bound to accept too, and only changes the outfit.
    press(*h, FlxKey::SPACE);
    EXPECT_EQ(FreeplayState::bfType, 1);
    EXPECT_EQ(freeplay->skinText->getText(), "SKIN: ???");
    EXPECT_FALSE(FreeplayState::canskincontinue);
    press(*h, FlxKey::ENTER);
    h->step(60);
    // Comparing with the first pointer also rules out a switch to a fresh free-play screen.
    EXPECT_EQ(h->stateAs<FreeplayState>(), freeplay) << "a locked outfit starts nothing";
    press(*h, FlxKey::SPACE);
    // Two presses move the outfit from 1 to 3, the one the save flag above unlocks.
    press(*h, FlxKey::SPACE);
    EXPECT_EQ(freeplay->skinText->getText(), "SKIN: Groovy") << "owned through its save flag";
    EXPECT_TRUE(FreeplayState::canskincontinue);
    press(*h, FlxKey::ENTER);
    ASSERT_TRUE(h->stepUntil([&] { return h->stateAs<PlayState>() != nullptr; }, 120));
    // The choice is static, so it is still there once the play screen has replaced the list.
    EXPECT_EQ(FreeplayState::bfType, 3);
}

TEST_F(FreeplayTest, ExtrasAppendInTableOrderAndAMissingChartStays) {
    // The flags are given with "yape" first, yet its song comes last, so the order is the table's
    // and not the save's. A flag set to false adds no row: 5 + 2 = 7.
    auto h = openFreeplay({{"yape", true}, {"pibblebbqunlocked", true}, {"maxpowerunlocked", false}});
    auto* freeplay = h->stateAs<FreeplayState>();
    ASSERT_NE(freeplay, nullptr);
    ASSERT_EQ(freeplay->songs.size(), 7u);
    EXPECT_EQ(freeplay->songs[5].songName, "Pibbles BBQ and Food Eatery");
    EXPECT_EQ(freeplay->songs[6].songName, "The Almighty Yape");
    EXPECT_EQ(freeplay->songs[6].week, 1);
    // The extra songs have no chart in the demo: accept refuses and the list stays.
    press(*h, FlxKey::UP);
    // UP from row 0 wraps to the last row, 6, so the wrap counts the extra songs too.
    EXPECT_EQ(FreeplayState::curSelected, 6);
    press(*h, FlxKey::ENTER);
    h->step(60);
    EXPECT_EQ(h->stateAs<FreeplayState>(), freeplay);
    // A preview without a chart starts nothing either.
    press(*h, FlxKey::L);
    // -1 means that no row's instrumental is playing.
    EXPECT_EQ(freeplay->instPlaying, -1);
}

TEST_F(FreeplayTest, AnEmptyListShowsNoRowsAndOnlyLeaves) {
    ContentTree tree; // no weeks at all
    auto h = openFreeplay();
    auto* freeplay = h->stateAs<FreeplayState>();
    ASSERT_NE(freeplay, nullptr);
    EXPECT_TRUE(freeplay->songs.empty());
    // With songs present these keys act on the selected row or open an overlay. Here there is no
    // row to index, so each has to do nothing.
    for (int key :
         {FlxKey::ENTER, FlxKey::UP, FlxKey::LEFT, FlxKey::SPACE, FlxKey::L, FlxKey::CONTROL, FlxKey::R})
        press(*h, key);
    EXPECT_EQ(h->stateAs<FreeplayState>(), freeplay);
    EXPECT_EQ(freeplay->subState, nullptr);
    press(*h, FlxKey::ESCAPE);
    ASSERT_TRUE(h->stepUntil([&] { return h->stateAs<MainMenuState>() != nullptr; }, 120));
}

TEST_F(FreeplayTest, OverlaysOpenAndCloseBackToTheList) {
    auto h = openFreeplay();
    auto* freeplay = h->stateAs<FreeplayState>();
    ASSERT_NE(freeplay, nullptr);
    press(*h, FlxKey::CONTROL);
    // The list underneath stops updating while an overlay is open, so keys meant for the overlay
    // do not move it.
    EXPECT_FALSE(freeplay->persistentUpdate);
    ASSERT_TRUE(std::dynamic_pointer_cast<GameplayChangersSubstate>(freeplay->subState));
    press(*h, FlxKey::ESCAPE);
    h->step(2);
    EXPECT_EQ(freeplay->subState, nullptr);
    EXPECT_TRUE(freeplay->persistentUpdate) << "closing refreshes the list";
    press(*h, FlxKey::R);
    EXPECT_TRUE(std::dynamic_pointer_cast<ResetScoreSubState>(freeplay->subState));
}

TEST_F(FreeplayTest, MainMenuWrapsWaitsForItsSlideInAndAcceptBeatsTheDebugKey) {
    // No frames are stepped after opening, unlike in openFreeplay, so the first key arrives while
    // the entries are still sliding in.
    Harness h([] {
        saveBeforeStart({});
        return make<MainMenuState>();
    });
    auto* menu = h.stateAs<MainMenuState>();
    ASSERT_NE(menu, nullptr);
    press(h, FlxKey::UP);
    EXPECT_EQ(menu->curSelected, 0) << "no move before the first slide-in ends";
    // This flag is static. It is false at the start only because the fixture resets it, and a
    // value left by an earlier visit would let the first UP through.
    ASSERT_TRUE(h.stepUntil([] { return MainMenuState::finishedFunnyMove; }, 120));
    press(h, FlxKey::UP);
    EXPECT_EQ(menu->curSelected, 4);
    press(h, FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_TRUE(FlxG::save.data.get("coins").isInt()) << "the coins key gets its first value";
    // Accept and the debug key (7) in one frame: accept wins.
    HeadlessInput::keyDown(FlxKey::ENTER);
    // Both keys go down before a single step. Two press() calls would put them in separate frames
    // and prove nothing about which one wins.
    HeadlessInput::keyDown(55);
    h.step(1);
    HeadlessInput::keyUp(FlxKey::ENTER);
    HeadlessInput::keyUp(55);
    EXPECT_TRUE(menu->selectedSomethin);
    // Entry 0 leads to the story menu.
    ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<StoryMenuState>() != nullptr; }, 240));
    EXPECT_EQ(h.stateAs<MasterEditorMenu>(), nullptr);
}
