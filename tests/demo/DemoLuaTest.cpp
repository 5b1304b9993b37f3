// The demo song whose script uses every family of script functions: its sprites stand behind the
// characters, its caption reads the text file, its timer rings the chime and hears it end, and its
// store counts the play.
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ModchartText.h"
#include "scripting/ZardleLua.h"

#include "display/FlxSpriteGroup.h"
#include "save/FlxSave.h"

#include "demo/DemoSongScreen.h"

#include <gtest/gtest.h>

TEST(DemoLua, TheLanternlightScriptPutsItsWorkOnStage) {
    FlxSave::forgetStores();
    DemoSongScreen screen("lanternlight");
    PlayState* play = screen.play();
    ASSERT_NE(play, nullptr) << DemoPack::error();
    Ref<ZardleLua> script;
    for (const auto& s : play->luaArray)
        if (s->scriptName == "assets/data/lanternlight/luaDemo.lua") script = s;
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->hasState());

    auto sign = play->modchartSprites["luaDemoSign"];
    ASSERT_NE(sign, nullptr);
    EXPECT_GT(sign->frameWidth, 0);
    EXPECT_LT(play->indexOf(sign), play->indexOf(play->gfGroup)) << "behind the characters";
    auto spinner = play->modchartSprites["spinner"];
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->numFrames(), 16);
    EXPECT_EQ(spinner->animation.name(), "idle");
    auto ticker = play->modchartSprites["ticker"];
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->numFrames(), 4) << "tick0..tick3 from the packer atlas";
    auto caption = play->modchartTexts["caption"];
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getText(), "The lanterns are lit.");
    ASSERT_EQ(play->modchartSaves.count("luaDemo"), 1u);
    EXPECT_TRUE(play->modchartSaves["luaDemo"]->data["plays"] == Dynamic(1));
    EXPECT_EQ(play->modchartTweens.count("signBob"), 1u);

    // The chime rings after three seconds and the spinner flashes until the sound ends.
    ASSERT_TRUE(screen.harness->stepUntil([&] { return spinner->animation.name() == "flash"; }, 60 * 5));
    EXPECT_EQ(caption->getText(), "A chime rings out across the water.");
    EXPECT_TRUE(screen.harness->stepUntil([&] { return spinner->animation.name() == "idle"; }, 60 * 2))
        << "onSoundFinished reached the script";
    for (const std::string& line : screen.lines) {
        EXPECT_EQ(line.find("Error on .LUA script!"), std::string::npos) << line;
        EXPECT_EQ(line.find("Couldnt find"), std::string::npos) << line;
    }
    screen.close();
    FlxSave::forgetStores();
}
