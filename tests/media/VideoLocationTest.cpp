/*
 * Checks how FlxVideo turns a name into a location, escapes it and derives the player's volume,
 * using tables and literals with no video played.
 */
#include "video/FlxVideo.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

TEST(VideoLocationTest, NamesBecomeLocations) {
    std::string cwd = std::filesystem::current_path().string();
    struct Case {
        std::string name, location;
    } cases[] = {
        {"assets/videos/intro.mp4", "file:///" + cwd + "/assets/videos/intro.mp4"},
        {"C:/x.mp4", "file:///C:/x.mp4"},
        {"file:///tmp/a.mp4", "file:///tmp/a.mp4"},
        {"http://host/a.mp4", "http://host/a.mp4"},
        {"https://host/a.mp4", "https://host/a.mp4"},
    };
    for (const auto& c : cases) EXPECT_EQ(FlxVideo::checkFile(c.name), c.location) << c.name;
}

// Slashes and the scheme's colon stay, while a percent sign itself becomes %25. The accented
// letter is two UTF-8 bytes, hence two escapes. An http address passes unchanged.
TEST(VideoLocationTest, FilePathsAreEncodedSoSpecialCharactersStayLiteral) {
    EXPECT_EQ(FlxVideo::encodeLocation("file:///a b/c#1?x=%.mp4"), "file:///a%20b/c%231%3Fx%3D%25.mp4");
    EXPECT_EQ(FlxVideo::encodeLocation("file:///v/\xC3\xA9.mp4"), "file:///v/%C3%A9.mp4");
    EXPECT_EQ(FlxVideo::encodeLocation("http://host/a b"), "http://host/a b");
}

// The audible cases fit 50 + 50 * game: 0.5 gives 75 and 0.02 gives 51. At 0.01 the result is
// already 0.
TEST(VideoLocationTest, VolumeFollowsTheGame) {
    struct Case {
        bool muted;
        double game;
        int player; // on the player's 0..100 scale
    } cases[] = {{false, 1, 100}, {false, 0.5, 75}, {false, 0.01, 0},
                 {false, 0, 0},   {true, 1, 0},     {false, 0.02, 51}};
    for (const auto& c : cases)
        EXPECT_EQ(int(std::lround(FlxVideo::volumeFor(c.muted, c.game) * 100)), c.player)
            << c.muted << " " << c.game;
}
