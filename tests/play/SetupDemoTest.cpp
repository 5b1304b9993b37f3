// The demo songs set up with everything the stage and the HUD ask for found in the demo content.
#include "content/Paths.h"
#include "content/Song.h"
#include "play/PlayState.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "widgets/AttachedSprite.h"

#include "display/FlxBar.h"
#include "display/FlxText.h"
#include "util/Trace.h"

#include "demo/DemoSongScreen.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Opens a demo song on a real play screen and checks that the pictures, fonts and atlases it asks
// for were really found. The fields are checked first, while the screen is open. After it closes,
// the lines collected along the way are searched for reports of missing content, which also
// catches lookups that no field check covers.
TEST(SetupDemo, DemoSongFindsItsStageHudAndCharacters) {
    DemoSongScreen screen("tamblewick-battle");
    {
        auto* play = screen.play();
        // The checks below go through this pointer, so the test stops here with the demo pack's
        // own error if no screen came up.
        ASSERT_NE(play, nullptr) << DemoPack::error();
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
        // More than one frame shows that the atlas was cut up, not merely that some picture is
        // present.
        EXPECT_GT(play->coin->numFrames(), 1) << "coin atlas";
        EXPECT_GT(play->shine2->numFrames(), 1) << "shine atlas";
        EXPECT_NE(play->scoreTxt->getFont().find("vcr.ttf"), std::string::npos);
        EXPECT_NE(play->songWatermark->getFont().find("brisco.ttf"), std::string::npos);
        // The bar sits 10 pixels inside its frame: the frame must leave room for it.
        EXPECT_GE(play->healthBar->barHeight(), 10);
        EXPECT_GE(play->healthBar->barWidth(), 500);
        EXPECT_GE(play->timeBar->barHeight(), 8);
    }
    screen.close();
    // Any line that reports a missing item fails the test and is printed, which names the item.
    for (const std::string& line : screen.lines) {
        EXPECT_EQ(line.find("returning null"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}
