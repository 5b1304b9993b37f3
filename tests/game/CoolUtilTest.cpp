#include "CoolUtil.h"
#include "PlayState.h"

#include <gtest/gtest.h>

#include "ContentTree.h"

TEST(CoolUtil, DifficultySuffixes) {
    auto saved = CoolUtil::difficulties;
    CoolUtil::difficulties = {"Easy", "Normal", "Hard", "Very Hard"};
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(1), "");
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(2), "-hard");
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(3), "-very-hard");
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(9), "-null");
    int story = PlayState::storyDifficulty;
    PlayState::storyDifficulty = 0;
    EXPECT_EQ(CoolUtil::getDifficultyFilePath(), "-easy");
    EXPECT_EQ(CoolUtil::difficultyString(), "EASY");
    PlayState::storyDifficulty = story;
    CoolUtil::difficulties = saved;
}

TEST(CoolUtil, TextLinesAreTrimmedAndCrlfSafe) {
    ContentTree tree;
    tree.write("list.txt", "  first \r\nsecond\r\n\r\n");
    EXPECT_EQ(CoolUtil::coolTextFile("list.txt"), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(CoolUtil::coolTextFile("missing.txt").empty());
    EXPECT_EQ(CoolUtil::listFromString(""), std::vector<std::string>{""});
    EXPECT_EQ(CoolUtil::listFromString("a\n\n b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(CoolUtil, BoundsAndNumberRanges) {
    EXPECT_EQ(CoolUtil::boundTo(5, 0, 1), 1);
    EXPECT_EQ(CoolUtil::boundTo(-2, 0, 1), 0);
    EXPECT_EQ(CoolUtil::boundTo(0.5, 0, 1), 0.5);
    EXPECT_EQ(CoolUtil::numberArray(3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(CoolUtil::numberArray(3, 5).empty());
    EXPECT_EQ(CoolUtil::numberArray(7, 5), (std::vector<int>{5, 6}));
}
