/*
 * Tests how a stage description is found and how a song leads to the library its stage needs.
 * getStageFile only reads a file, while loadDirectory picks a stage for a song record, reads its
 * file through the same folders and stores the directory in StageData::forceNextDirectory. That
 * static has three outcomes worth telling apart: a name, an empty text, or no value.
 */
#include "content/Paths.h"
#include "content/StageData.h"

#include "util/Json.h"

#include "support/ContentTree.h"

#include <gtest/gtest.h>

namespace {
// The parse result is not checked for errors, so the text passed in has to be valid JSON.
Dynamic songRecord(const char* json) {
    return Json::parse(json).value;
}
} // namespace

TEST(StageData, StageFilesAreFoundModFolderFirst) {
    ContentTree tree;
    // The three copies carry different directory values, so the value read back tells which file
    // was chosen.
    tree.write("assets/stages/spooky.json", "{\"directory\": \"assets-dir\"}");
    tree.write("mods/stages/spooky.json", "{\"directory\": \"mods-dir\"}");
    tree.write("mods/M/stages/spooky.json", "{\"directory\": \"folder-dir\", \"defaultZoom\": 1.05}");
    tree.write("assets/stages/plain.json", "{\"defaultZoom\": 0.9}");
    EXPECT_EQ(StageData::getStageFile("spooky")["directory"].toString(), "mods-dir");
    Paths::currentModDirectory = "M";
    Dynamic stage = StageData::getStageFile("spooky");
    EXPECT_EQ(stage["directory"].toString(), "folder-dir");
    EXPECT_DOUBLE_EQ(stage["defaultZoom"].toFloat(), 1.05);
    EXPECT_FALSE(stage.has("isPixelStage")); // no defaults filled in
    EXPECT_TRUE(StageData::getStageFile("nowhere").isNull());
    Dynamic builtIn = StageData::builtInStage(); // what the play screen uses then
    EXPECT_DOUBLE_EQ(builtIn["defaultZoom"].toFloat(), 0.9);
    EXPECT_EQ(builtIn["boyfriend"][0].toInt(), 770);
    EXPECT_EQ(builtIn["girlfriend"][1].toInt(), 130);
    EXPECT_EQ(builtIn["directory"].toString(), "");
    // Joined to any of the stages folders, this name would lead back to a file that exists; null
    // shows that the name itself is refused.
    EXPECT_TRUE(StageData::getStageFile("../stages/spooky").isNull());
}

TEST(StageData, LoadDirectoryChoosesTheStageAndItsLibrary) {
    ContentTree tree;
    // One line ends in CRLF and the other in LF; both must give a clean stage name, or spooky.json
    // would not be found.
    tree.write("assets/data/stageSongs.txt", "haunted-house|spooky\r\nstreet-lights|philly\n");
    tree.write("assets/stages/spooky.json", "{\"directory\": \"week2\"}");
    tree.write("assets/stages/philly.json", "{\"directory\": \"week3\"}");
    tree.write("assets/stages/stage.json", "{\"defaultZoom\": 0.9}");
    struct Case {
        const char* song;
        std::optional<std::string> expected;
    } cases[] = {
        {R"({"stage": "philly", "song": "Haunted House"})", "week3"}, // the stage key wins
        {R"({"song": "Haunted House"})", "week2"},                    // table, after formatting
        {R"({"song": "street-lights"})", "week3"},
        {R"({"song": "Unknown"})", std::nullopt}, // "stage": a file without directory
        {R"({})", std::nullopt},
        {R"({"stage": "nofile"})", ""}, // no file: the empty text
        {R"({"stage": ""})", ""},       // an id of its own, no file
    };
    for (const auto& c : cases) {
        // Set afresh for each case, so that a call which fails to write the value can't pass, even
        // where no value is expected.
        StageData::forceNextDirectory = "stale";
        StageData::loadDirectory(songRecord(c.song));
        EXPECT_EQ(StageData::forceNextDirectory, c.expected) << c.song;
    }
    EXPECT_EQ(StageData::stockStageOf("Street Lights"), "philly");
    // The formatted title must match a table entry in full; sharing its start with "street-lights"
    // is not enough, so the default stage is used.
    EXPECT_EQ(StageData::stockStageOf("street lights 2"), "stage");
    StageData::forceNextDirectory.reset();
}
