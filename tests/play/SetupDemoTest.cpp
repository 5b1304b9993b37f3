// The demo songs set up with everything the stage and the HUD ask for found in the demo content.
#include "widgets/AttachedSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "content/Song.h"
#include "demo/DemoPack.h"
#include "display/FlxBar.h"
#include "display/FlxText.h"
#include "harness/Harness.h"
#include "util/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(SetupDemo, DemoSongFindsItsStageHudAndCharacters) {
    const std::string& root = DemoPack::root();
    ASSERT_FALSE(root.empty()) << DemoPack::error();
    const std::string savedRoot = Paths::root, savedLevel = Paths::currentLevel;
    Paths::root = root;
    Paths::setCurrentLevel("shared"); // as the loading step leaves it for a stage without a library
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });

    PlayState::SONG = Song::loadFromJson("tamblewick-battle", "tamblewick-battle");
    ASSERT_FALSE(PlayState::SONG.isNull());
    {
        Harness h([] { return make<PlayState>(); });
        h.step(2);
        auto* play = h.stateAs<PlayState>();
        ASSERT_NE(play, nullptr);
        for (const auto& [name, sprite] :
             std::vector<std::pair<const char*, Ref<FlxSprite>>>{{"healthBarBG", play->healthBarBG},
                                                                 {"timeBarBG", play->timeBarBG},
                                                                 {"overlay", play->overlay},
                                                                 {"iconP1", play->iconP1},
                                                                 {"iconP2", play->iconP2},
                                                                 {"boyfriend", play->boyfriend},
                                                                 {"dad", play->dad},
                                                                 {"gf", play->gf}})
            EXPECT_NE(sprite->getGraphic(), nullptr) << name;
        EXPECT_GT(play->coin->numFrames(), 1) << "coin atlas";
        EXPECT_GT(play->shine2->numFrames(), 1) << "shine atlas";
        EXPECT_NE(play->scoreTxt->getFont().find("vcr.ttf"), std::string::npos);
        EXPECT_NE(play->songWatermark->getFont().find("brisco.ttf"), std::string::npos);
        // The bar sits 10 pixels inside its frame: the frame must leave room for it.
        EXPECT_GE(play->healthBar->barHeight(), 10);
        EXPECT_GE(play->healthBar->barWidth(), 500);
        EXPECT_GE(play->timeBar->barHeight(), 8);
    }
    Trace::setSink(nullptr);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("returning null"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    PlayState::SONG = Dynamic();
    Paths::root = savedRoot;
    Paths::currentLevel = savedLevel;
}
