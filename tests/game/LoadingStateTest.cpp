/*
 * Exercises the choice of the next screen and its side effects on the content library and the
 * music. The first test drives the statics StageData::forceNextDirectory and Paths::currentLevel
 * through three switches and checks both them and the captured trace lines. The second plays a
 * generated sound and checks whether a switch leaves it running. Both set the level again at the
 * end, because it is static and would carry over into later tests.
 */
#include "content/Paths.h"
#include "content/StageData.h"
#include "menus/LoadingState.h"

#include "util/Trace.h"

#include <gtest/gtest.h>

namespace {
struct Screen {
    int id = 7;
};
} // namespace

TEST(LoadingState, PendingLibraryIsHonouredByExactlyOneSwitch) {
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    std::string level = Paths::currentLevel;

    StageData::forceNextDirectory = "Week3";
    auto screen = make<Screen>();
    EXPECT_EQ(LoadingState::getNextState(screen, false), screen);
    EXPECT_EQ(Paths::currentLevel, "week3");
    EXPECT_FALSE(StageData::forceNextDirectory.has_value());

    // The pending name was used up by the call before, so this one falls back to "shared".
    LoadingState::getNextState(screen);
    EXPECT_EQ(Paths::currentLevel, "shared");

    // An empty string is still a pending value and gets cleared, but the level ends up the same as
    // with no value at all.
    StageData::forceNextDirectory = "";
    LoadingState::getNextState(screen, true); // no music playing: nothing more happens
    EXPECT_EQ(Paths::currentLevel, "shared");
    EXPECT_FALSE(StageData::forceNextDirectory.has_value());

    Trace::setSink({});
    Paths::currentLevel = level;
    // Three switches give three lines. The trace keeps the name as given, "Week3", while the
    // stored level is lower-cased.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(": Setting asset folder to Week3"), std::string::npos);
    EXPECT_NE(lines[2].find(": Setting asset folder to shared"), std::string::npos);
}

#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"

TEST(LoadingState, StopMusicStopsOnlyWhenAsked) {
    FlxG::sound.init(true);
    FlxG::sound.playMusic(Sound::fromSamples(std::vector<float>(44100, 0.1f), 1, 44100));
    ASSERT_TRUE(FlxG::sound.music && FlxG::sound.music->playing());
    auto screen = make<Screen>();
    LoadingState::getNextState(screen, false);
    EXPECT_TRUE(FlxG::sound.music->playing());
    LoadingState::getNextState(screen, true);
    EXPECT_FALSE(FlxG::sound.music->playing());
    FlxG::sound.destroy(true);
    Paths::currentLevel = "";
}
