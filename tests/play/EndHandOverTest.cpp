// What comes after a won song: ENTER on the coin reward overlay, once its reveal is over, zeroes the
// song's counters and hands the run on: the closing dialogue of a story song, the next song of the
// week, or the menu the song came from.
#include "app/MusicBeatState.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "play/PlayState.h"
#include "rewards/CoinsScreen.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"

#include "../harness/Harness.h"

#include <gtest/gtest.h>

namespace {

// The screen under the reward overlay, as the play screen is at a song's end.
struct WonScreen : MusicBeatState {
    void create() override {
        MusicBeatState::create();
        persistentUpdate = true;
        openSubState(make<CoinsScreen>(10, 20));
    }
    std::string_view className() const override { return "WonScreen"; }
};

class EndHandOverTest : public ::testing::Test {};

// Waits out the reveal, then presses ENTER as the player does.
void pressEnterAfterReveal(Harness& h) {
    h.step(5 * 60 + 5);
    HeadlessInput::keyDown(FlxKey::ENTER);
    h.step(1);
    HeadlessInput::keyUp(FlxKey::ENTER);
    h.step(1);
}

} // namespace

TEST_F(EndHandOverTest, FreePlayReturnsToFreePlayWithTheCountersZeroed) {
    PlayState::sicks = 12;
    PlayState::songMisses = 3;
    PlayState::goods = 2;
    Harness h([] { return make<WonScreen>(); });
    h.step(2 * 60);
    EXPECT_EQ(PlayState::sicks, 12) << "the overlay zeroes nothing before ENTER";
    pressEnterAfterReveal(h);
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(PlayState::goods, 0);
    EXPECT_EQ(PlayState::songMisses, 0);
    EXPECT_FALSE(PlayState::endingintro);
    ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<FreeplayState>() != nullptr; }, 120));
}

TEST_F(EndHandOverTest, TheLastSongOfAWeekEndsInTheStoryMenu) {
    PlayState::isStoryMode = true;
    Harness h([] { return make<WonScreen>(); });
    pressEnterAfterReveal(h);
    ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<StoryMenuState>() != nullptr; }, 120));
}

TEST_F(EndHandOverTest, StorySongWithClosingDialogueStaysForIt) {
    PlayState::isStoryMode = true;
    PlayState::hasendingdialog = true;
    PlayState::storyPlaylist = {"Next Song"};
    Harness h([] { return make<WonScreen>(); });
    pressEnterAfterReveal(h);
    EXPECT_FALSE(PlayState::endingintro) << "the overlay fades out first";
    h.step(65);
    EXPECT_TRUE(PlayState::endingintro);
    EXPECT_FALSE(CoinsScreen::lolnocoins);
    EXPECT_TRUE(h.stateAs<WonScreen>()) << "the closing dialogue leads on, not the overlay";
    auto* overlay = dynamic_cast<CoinsScreen*>(h.state()->subState.get());
    ASSERT_NE(overlay, nullptr) << "the killed overlay stays the sub-state";
    EXPECT_FALSE(overlay->exists);
}

TEST_F(EndHandOverTest, StoryWeekGoesOnToTheNextSong) {
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = {"Next Song"};
    PlayState::SONG = Dynamic::object({{"song", "Next Song"}, {"bpm", 120}, {"notes", Dynamic::array()}});
    FlxTransitionableState::skipNextTransIn = true; // as the song end sets it between story songs
    Harness h([] { return make<WonScreen>(); });
    pressEnterAfterReveal(h);
    ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<PlayState>() != nullptr; }, 120));
}

TEST_F(EndHandOverTest, AMissingNextChartEndsTheWeekInsteadOfPlayingNothing) {
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = {"Lost Song"};
    FlxTransitionableState::skipNextTransIn = true;
    Harness h([] { return make<WonScreen>(); });
    pressEnterAfterReveal(h);
    ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<StoryMenuState>() != nullptr; }, 120));
}
