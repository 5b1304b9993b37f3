// The character file record: what each key gives, and what a key of the wrong type or a broken
// file leaves at its default.
#include "content/CharacterFile.h"

#include "util/Json.h"

#include "support/ContentTree.h"

#include <gtest/gtest.h>

namespace {

// The parse result is used without asking whether it succeeded, so CharacterFile::parse also has
// to cope with whatever value a broken text leaves.
CharacterFile parsed(const char* json) {
    return CharacterFile::parse(Json::parse(json).value);
}

} // namespace

TEST(CharacterFile, KeysFillTheRecord) {
    const CharacterFile file = parsed(R"({"image": "characters/Pico", "scale": 1.5, "position": [10, -20],
        "camera_position": [5, 6], "healthicon": "pico", "sing_duration": 6.1, "flip_x": true,
        "no_antialiasing": true, "healthbar_colors": [1, 2, 300, 4],
        "animations": [{"anim": "idle", "name": "Pico Idle", "fps": 24, "loop": true, "offsets": [3, 4]},
                       {"anim": "singUP", "name": "Pico Up", "fps": 12, "indices": [0, 2.9, 4]}]})");
    EXPECT_EQ(file.image, "characters/Pico");
    // The scale is optional: this holds only if it is set and equal to 1.5.
    EXPECT_EQ(file.scale, 1.5);
    EXPECT_EQ(file.position, (std::vector<double>{10, -20}));
    EXPECT_EQ(file.cameraPosition, (std::vector<double>{5, 6}));
    EXPECT_EQ(file.healthIcon, "pico");
    EXPECT_DOUBLE_EQ(file.singDuration, 6.1);
    EXPECT_TRUE(file.flipX);
    EXPECT_TRUE(file.noAntialiasing);
    EXPECT_EQ(file.healthbarColors, (std::vector<int>{1, 2, 300, 4})); // bounded where it is drawn
    ASSERT_EQ(file.animations.size(), 2u);
    EXPECT_EQ(file.animations[0].name, "Pico Idle");
    EXPECT_TRUE(file.animations[0].loop);
    EXPECT_EQ(file.animations[0].offsets, (std::vector<double>{3, 4}));
    // Indices are whole numbers, so 2.9 is cut to 2 and not rounded to 3.
    EXPECT_EQ(file.animations[1].indices, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(file.animations[1].fps, 12);
}

TEST(CharacterFile, WrongTypesAndBrokenFilesKeepTheDefaults) {
    // The first text gives each key a wrong type or, for the colours, too few numbers. The others
    // are no object at all: a list, a null and a broken text.
    for (const char* json : {R"({"image": 7, "scale": "big", "position": "left", "camera_position": {},
                                 "healthicon": 3, "healthbar_colors": [1, 2], "animations": {}})",
                             "[1, 2, 3]", "null", "{"}) {
        const CharacterFile file = parsed(json);
        EXPECT_EQ(file.image, "") << json;
        // False here means unset, which a caller can tell apart from a stored 0.
        EXPECT_FALSE(file.scale) << json;
        EXPECT_FALSE(file.position) << json;
        EXPECT_FALSE(file.cameraPosition) << json;
        EXPECT_FALSE(file.healthIcon) << json;
        EXPECT_FALSE(file.healthbarColors) << json;
        EXPECT_TRUE(file.animations.empty()) << json;
        // The sing duration is a plain number, so its absence shows as 0.
        EXPECT_DOUBLE_EQ(file.singDuration, 0) << json;
    }
    // An image name that would leave the content folders names none.
    EXPECT_EQ(parsed(R"({"image": "../../secret"})").image, "");

    ContentTree tree;
    // The text stops where the value should follow, so load meets a file that exists but does not
    // parse.
    tree.write("assets/characters/broken.json", "{\"image\": ");
    EXPECT_EQ(CharacterFile::load("assets/characters/broken.json", "broken").image, "");
    // This file was not written: a missing file gives an empty record just as a broken one does.
    EXPECT_TRUE(CharacterFile::load("assets/characters/none.json", "none").animations.empty());
}
