/*
 * Checks how names become paths, using small file trees in which the same name appears in several
 * places. Most tests set the statics Paths::currentModDirectory and Paths::currentLevel and then
 * compare the returned string or text. Many of these functions return a fallback path without
 * testing that it exists, so a path coming back doesn't mean there is a file. Where mods take part
 * they are searched before the assets, with the active mod folder ahead of the common mods folder.
 */
#include "content/Paths.h"

#include "support/ContentTree.h"

#include <gtest/gtest.h>

TEST(Paths, ModFoldersPrefersTheActiveFolderOnlyWhenTheFileIsThere) {
    ContentTree tree;
    tree.write("mods/M/images/both.png");
    tree.write("mods/images/both.png");
    tree.write("mods/images/shared.png");
    EXPECT_EQ(Paths::modFolders("data/a.json"), "mods/data/a.json"); // no folder active, not tested
    Paths::currentModDirectory = "M";
    EXPECT_EQ(Paths::modsImages("both"), "mods/M/images/both.png");
    EXPECT_EQ(Paths::modsImages("shared"), "mods/images/shared.png");
    // In neither place, so the common mods path comes back although no such file exists.
    EXPECT_EQ(Paths::modsImages("none"), "mods/images/none.png");
    // A mod folder name that would leave mods/ is refused and behaves as no folder.
    tree.write("secret/images/both.png");
    // The file just written is at mods/../secret/images/both.png, so a plain join would find it;
    // refusing the folder name is what gives the common path.
    Paths::currentModDirectory = "../secret";
    EXPECT_EQ(Paths::modsImages("both"), "mods/images/both.png");
}

// A library passed in settles the path with no file test: "shared" yields a prefixed path for
// a.json, which is never written, while "preload" and "default" both mean plain assets/. Without a
// library the files are tested in order, and an empty level skips that search: both.json is in
// shared, yet the result is assets/data/both.json. With level "shared", a file found only in week2
// also falls back to assets/.
TEST(Paths, GetPathSearchesLevelThenSharedThenPreload) {
    ContentTree tree;
    tree.write("assets/week2/data/level.json");
    tree.write("assets/week2/data/both.json");
    tree.write("assets/shared/data/both.json");
    tree.write("assets/shared/data/shared.json");
    struct Case {
        std::string level;
        std::string file;
        std::optional<std::string> library;
        std::string expected;
    } cases[] = {
        {"", "data/a.json", "shared", "shared:assets/shared/data/a.json"},
        {"", "data/a.json", "preload", "assets/data/a.json"},
        {"", "data/a.json", "default", "assets/data/a.json"},
        {"", "data/both.json", std::nullopt, "assets/data/both.json"},
        {"week2", "data/level.json", std::nullopt, "week2:assets/week2/data/level.json"},
        {"week2", "data/both.json", std::nullopt, "week2:assets/week2/data/both.json"},
        {"week2", "data/shared.json", std::nullopt, "shared:assets/shared/data/shared.json"},
        {"week2", "data/none.json", std::nullopt, "assets/data/none.json"},
        {"shared", "data/level.json", std::nullopt, "assets/data/level.json"},
        {"shared", "data/shared.json", std::nullopt, "shared:assets/shared/data/shared.json"},
    };
    for (const auto& c : cases) {
        Paths::currentLevel = c.level;
        EXPECT_EQ(Paths::getPath(c.file, "TEXT", c.library), c.expected) << c.level << " " << c.file;
    }
}

TEST(Paths, TextFromFileTakesModsThenAssetsThenLibraries) {
    ContentTree tree;
    tree.write("mods/M/data/t.txt", "mod folder");
    tree.write("mods/data/t.txt", "mods");
    tree.write("assets/data/t.txt", "assets");
    tree.write("assets/data/u.txt", "assets");
    tree.write("assets/week3/data/v.txt", "level");
    tree.write("assets/shared/data/v.txt", "shared");
    tree.write("assets/shared/data/w.txt", "shared");
    Paths::currentModDirectory = "M";
    Paths::currentLevel = "week3";
    EXPECT_EQ(Paths::getTextFromFile("data/t.txt"), "mod folder");
    // The second argument leaves out the mods, so both mod copies are passed over and the assets
    // copy is read.
    EXPECT_EQ(Paths::getTextFromFile("data/t.txt", true), "assets");
    EXPECT_EQ(Paths::getTextFromFile("data/u.txt"), "assets");
    EXPECT_EQ(Paths::getTextFromFile("data/v.txt"), "level");
    EXPECT_EQ(Paths::getTextFromFile("data/w.txt"), "shared");
    // A missing file and a refused name both give empty text, so a caller can't tell them from a
    // file that is empty.
    EXPECT_EQ(Paths::getTextFromFile("data/none.txt"), "");
    EXPECT_EQ(Paths::getTextFromFile("../../etc/passwd"), "");
}

TEST(Paths, ModsFirstFontsVideosAndExistence) {
    ContentTree tree;
    tree.write("mods/fonts/vcr.ttf");
    tree.write("mods/M/videos/intro.mp4");
    tree.write("assets/shared/images/icon.png");
    EXPECT_EQ(Paths::font("vcr.ttf"), "mods/fonts/vcr.ttf");
    // Not present anywhere: the assets path is returned as it stands.
    EXPECT_EQ(Paths::font("pixel.otf"), "assets/fonts/pixel.otf");
    // The video lies in folder M, which is not active yet, so the assets path is returned although
    // nothing is there.
    EXPECT_EQ(Paths::video("intro"), "assets/videos/intro.mp4");
    Paths::currentModDirectory = "M";
    EXPECT_EQ(Paths::video("intro"), "mods/M/videos/intro.mp4");
    EXPECT_TRUE(Paths::fileExists("videos/intro.mp4"));
    // The icon is in the shared library, which this lookup reaches once the level is set to
    // "shared" below.
    EXPECT_FALSE(Paths::fileExists("images/icon.png"));
    Paths::currentLevel = "shared";
    EXPECT_TRUE(Paths::fileExists("images/icon.png", "IMAGE"));
}

TEST(Paths, ModDirectoriesSkipContentFoldersAndFiles) {
    ContentTree tree;
    tree.write("mods/weeks/w.json");
    tree.write("mods/images/x.png");
    tree.write("mods/b-mod/readme.txt");
    tree.write("mods/a-mod/readme.txt");
    tree.write("mods/loose.txt");
    // The result is in alphabetical order, not the order of creation: b-mod is written first but
    // listed second.
    EXPECT_EQ(Paths::getModDirectories(), (std::vector<std::string>{"a-mod", "b-mod"}));
}

TEST(Paths, SmallBuildersAndState) {
    EXPECT_EQ(Paths::formatToSongPath("Missile Maestro"), "missile-maestro");
    EXPECT_EQ(Paths::getLibraryPathForce("x.png", "week2"), "week2:assets/week2/x.png");
    // Drops everything up to the colon, which turns an asset key into a path on disk. A path
    // without a prefix is returned unchanged.
    EXPECT_EQ(Paths::assetFilePath("shared:assets/shared/sounds/a.ogg"), "assets/shared/sounds/a.ogg");
    EXPECT_EQ(Paths::assetFilePath("assets/sounds/a.ogg"), "assets/sounds/a.ogg");
    std::string level = Paths::currentLevel;
    // The setter lower-cases the name, whereas the direct assignment below restores the saved
    // value exactly.
    Paths::setCurrentLevel("Week2");
    EXPECT_EQ(Paths::currentLevel, "week2");
    Paths::currentLevel = level;
    auto exclusions = Paths::dumpExclusions;
    // This path is on the list already and is not added twice, so the two calls make it longer by
    // one.
    Paths::excludeAsset("assets/music/freakyMenu.ogg");
    Paths::excludeAsset("assets/music/new.ogg");
    EXPECT_EQ(Paths::dumpExclusions.size(), exclusions.size() + 1);
    Paths::dumpExclusions = exclusions;
}
