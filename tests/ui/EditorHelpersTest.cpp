/*
 * Checks two small editor helpers against shared program state. The notice is a text in the window
 * overlay, so its life is followed by stepping a running game and asking what is showing. The
 * typing guard empties the global volume key lists while the user types, so its test puts the
 * earlier lists back for the tests that follow.
 */
#include "editors/FileNotice.h"
#include "editors/TypingGuard.h"
#include "menus/TitleState.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "graphics/WindowOverlay.h"
#include "sound/FlxSoundFrontEnd.h"

#include "harness/Harness.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(FileNotice, ShowsOverEverythingForAFewSecondsThenGoes) {
    Harness h([] { return make<FlxState>(); });
    FileNotice::show("Problem saving file: cannot write x.json.tmp: Permission denied");
    EXPECT_EQ(FileNotice::showing(), "Problem saving file: cannot write x.json.tmp: Permission denied");
    const auto& children = WindowOverlay::instance().children();
    // Only text children are counted, so overlay children of other kinds do not upset the result.
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const Ref<FlxBasic>& c) { return dynamic_cast<FlxText*>(c.get()); }),
              1);
    // A second notice replaces the first.
    FileNotice::show("Problem loading file");
    EXPECT_EQ(FileNotice::showing(), "Problem loading file");
    // At 60 steps a second this stops ten steps short of the end, and the 20 steps after it pass
    // the end by ten.
    h.step(int(FileNotice::SECONDS * 60) - 10);
    EXPECT_EQ(FileNotice::showing(), "Problem loading file");
    h.step(20);
    EXPECT_EQ(FileNotice::showing(), "");
}

TEST(TypingGuard, EmptiesTheVolumeKeysWhileTypingAndGivesThemBack) {
    auto saved = std::make_tuple(FlxG::sound.muteKeys, FlxG::sound.volumeDownKeys, FlxG::sound.volumeUpKeys);
    TypingGuard::setTyping(true);
    EXPECT_TRUE(FlxG::sound.muteKeys.empty());
    EXPECT_TRUE(FlxG::sound.volumeDownKeys.empty());
    EXPECT_TRUE(FlxG::sound.volumeUpKeys.empty());
    TypingGuard::setTyping(false);
    EXPECT_EQ(FlxG::sound.muteKeys, TitleState::muteKeys);
    EXPECT_EQ(FlxG::sound.volumeDownKeys, TitleState::volumeDownKeys);
    EXPECT_EQ(FlxG::sound.volumeUpKeys, TitleState::volumeUpKeys);
    std::tie(FlxG::sound.muteKeys, FlxG::sound.volumeDownKeys, FlxG::sound.volumeUpKeys) = saved;
}
