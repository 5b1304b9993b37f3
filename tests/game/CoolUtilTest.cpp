#include "content/CoolUtil.h"
#include "play/PlayState.h"

#include "support/ContentTree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(CoolUtil, DifficultySuffixes) {
    auto saved = CoolUtil::difficulties;
    CoolUtil::difficulties = {"Easy", "Normal", "Hard", "Very Hard"};
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(1), "");
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(2), "-hard");
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(3), "-very-hard");
    // An index past the end of the list gives the text "-null" instead of failing.
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(9), "-null");
    int story = PlayState::storyDifficulty;
    PlayState::storyDifficulty = 0;
    // Without an argument the place comes from PlayState::storyDifficulty, which is 0 here.
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(), "-easy");
    EXPECT_EQ(CoolUtil::difficultyString(), "EASY");
    PlayState::storyDifficulty = story;
    CoolUtil::difficulties = saved;
}

TEST(CoolUtil, MenusOpenOnTheLastDifficultyElseTheDefaultsPlace) {
    // Defaults: Easy, Normal, Hard with Normal the default (place 1 in the default list).
    struct Case {
        std::vector<std::string> listed;
        const char* last;
        int opened;
    } cases[] = {
        {{"Easy", "Normal", "Hard"}, "Hard", 2},
        {{"Easy", "Normal", "Hard"}, "Erect", 1},
        {{"Normal", "Erect"}, "", 1}, // the default's place in the default list, not in this one
        {{"Normal", "Erect"}, "Erect", 1},
        {{"Erect", "Nightmare"}, "Easy", 0},
        {{"Erect", "Nightmare"}, "Nightmare", 1},
    };
    // The last difficulty wins if it is listed; otherwise the menu uses Normal's default place if
    // Normal is listed, else 0. With {Erect, Nightmare} and Easy, neither is found, so it opens at
    // 0.
    for (const Case& c : cases) {
        CoolUtil::difficulties = c.listed;
        EXPECT_EQ(CoolUtil::difficultyToOpen(c.last), c.opened) << c.last << " in " << c.listed.size();
    }
}

TEST(CoolUtil, TextLinesAreTrimmedAndCrlfSafe) {
    ContentTree tree;
    tree.write("list.txt", "  first \r\nsecond\r\n\r\n");
    // Blank lines at the end vanish with the trimming of the whole text, while the blank line
    // inside "a\n\n b" below is kept.
    EXPECT_EQ(CoolUtil::coolTextFile("list.txt"), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(CoolUtil::coolTextFile("missing.txt").empty());
    // Empty text still gives one empty line, whereas a missing file gives no lines at all.
    EXPECT_EQ(CoolUtil::listFromString(""), std::vector<std::string>{""});
    EXPECT_EQ(CoolUtil::listFromString("a\n\n b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(CoolUtil, BoundsAndNumberRanges) {
    EXPECT_EQ(CoolUtil::boundTo(5, 0, 1), 1);
    EXPECT_EQ(CoolUtil::boundTo(-2, 0, 1), 0);
    EXPECT_EQ(CoolUtil::boundTo(0.5, 0, 1), 0.5);
    EXPECT_EQ(CoolUtil::numberArray(3), (std::vector<int>{0, 1, 2}));
    // The first argument is the end, which is left out, and the second is the start: (7, 5) gives
    // 5 and 6, and an end below the start gives nothing.
    EXPECT_TRUE(CoolUtil::numberArray(3, 5).empty());
    EXPECT_EQ(CoolUtil::numberArray(7, 5), (std::vector<int>{5, 6}));
}

#include "display/FlxSprite.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxGraphic.h"

TEST(CoolUtil, DominantColourOfAnIcon) {
    auto spriteOf = [](std::vector<uint32_t> pixels, int width) {
        // Pixels are listed row by row, so 8 pixels at width 4 make a height of 2, and index 5
        // lands at x 1, y 1.
        auto bitmap = make<BitmapData>(width, int(pixels.size()) / width, true, 0);
        for (size_t i = 0; i < pixels.size(); ++i)
            bitmap->setPixel32(int(i) % width, int(i) / width, pixels[i]);
        auto sprite = make<FlxSprite>();
        sprite->loadGraphic(FlxGraphic::fromBitmapData(bitmap, true));
        return sprite;
    };
    const uint32_t R = 0xFFFF0000, B = 0xFF0000FF, K = 0xFF000000;
    EXPECT_EQ(CoolUtil::dominantColor(spriteOf({R, B, R, 0, K, K, K, 0}, 4)), R); // black never counts
    // Columns are walked first: B is met before R, so at a tie the later R wins.
    EXPECT_EQ(CoolUtil::dominantColor(spriteOf({B, R, 0, 0}, 2)), R);
    EXPECT_EQ(CoolUtil::dominantColor(spriteOf({0, 0, K, 0}, 2)), K);
    EXPECT_EQ(CoolUtil::dominantColor(nullptr), K);
}

#include "platform/OpenUrl.h"

TEST(CoolUtil, BrowserLoadAddsAWebSchemeAndRefusesOthers) {
    std::vector<std::string> opened;
    OpenUrl::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    CoolUtil::browserLoad("example.org/page");
    CoolUtil::browserLoad("https://example.org");
    CoolUtil::browserLoad("file:///etc/passwd"); // only ever reaches the browser as a web link
    // The opener holds a reference to "opened", so it is taken out before that vector goes away,
    // and before an assertion can return early.
    OpenUrl::setOpener({});
    ASSERT_GE(opened.size(), 2u);
    EXPECT_EQ(opened[0], "http://example.org/page");
    EXPECT_EQ(opened[1], "https://example.org");
    for (const auto& url : opened)
        EXPECT_TRUE(url.starts_with("http://") || url.starts_with("https://")) << url;
}
