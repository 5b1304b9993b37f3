/*
 * Pins down which content names are accepted and what happens to the others. Pure string checks
 * come first, then the trace output for refusals, then lookups on a real folder tree where a link
 * or a parent step points outside Paths::root.
 */
#include "content/NameChecker.h"

#include "util/Trace.h"

#include "support/ContentTree.h"

#include <filesystem>
#include <gtest/gtest.h>

// The ".." rule looks at whole path segments: "a..b/c" passes, while "data/.." fails although it
// never climbs above the root. The empty name is accepted. The last case passes length 3 because a
// plain literal would end at the zero byte and be tested as "a".
TEST(NameChecker, AcceptsPlainRelativeNamesOnly) {
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        {"", true},
        {"bopeebo", true},
        {"data/missile-maestro/missile-maestro-hard.json", true},
        {"images/characters/BOYFRIEND.png", true},
        {"a..b/c", true},
        {"..", false},
        {"../secret", false},
        {"data/../../etc/passwd", false},
        {"data/..", false},
        {"/etc/passwd", false},
        {"C:/Windows", false},
        {"shared:assets/shared/x", false},
        {"data\\x.json", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(NameChecker::isSafe(c.name), c.safe) << c.name;
}

TEST(NameChecker, TracesEachRefusedNameOnce) {
    // Forgets the names traced so far, so a refusal in an earlier test can't swallow a line
    // expected here.
    NameChecker::resetTraced();
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(NameChecker::check("../x", "song name"));
    EXPECT_FALSE(NameChecker::check("../x", "song name"));
    EXPECT_FALSE(NameChecker::check("/y", "song name"));
    EXPECT_TRUE(NameChecker::check("fine", "song name"));
    Trace::setSink({});
    // Three refusals but two distinct names, hence two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("song name"), std::string::npos);
    EXPECT_NE(lines[0].find("../x"), std::string::npos);
}

TEST(NameChecker, LinkOutOfTheRootCountsAsMissing) {
    ContentTree tree;
    ContentTree outside;
    outside.write("secret.txt", "hidden");
    tree.write("assets/real.txt", "seen");
    std::filesystem::create_directories(tree.folder + "/mods");
    std::filesystem::create_directory_symlink(outside.folder, tree.folder + "/mods/escape");
    // The root must work with and without a trailing slash, so the same file is looked up both
    // ways.
    Paths::root = tree.folder + "/";
    EXPECT_TRUE(Paths::existsOnDisk("assets/real.txt"));
    Paths::root = tree.folder;
    EXPECT_TRUE(Paths::existsOnDisk("assets/real.txt"));
    // The link itself lies inside the root; it is where it leads that makes the file count as
    // missing.
    EXPECT_FALSE(Paths::existsOnDisk("mods/escape/secret.txt"));
    EXPECT_FALSE(Paths::readTextOnDisk("mods/escape/secret.txt").has_value());
    EXPECT_FALSE(Paths::existsOnDisk("../" + std::filesystem::path(outside.folder).filename().string() +
                                     "/secret.txt"));
}
