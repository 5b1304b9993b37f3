/*
 * Tests loading a chart file into a Dynamic record: where it is looked for, how damaged or old
 * files are repaired, and what loading does to StageData. Song::loadFromJson takes a file name and
 * a song folder, formats both and returns the inner "song" record, or null if the chart is refused
 * or missing. Loading also writes StageData::forceNextDirectory, a static that decides the library
 * for the next screen.
 */
#include "content/Paths.h"
#include "content/Song.h"
#include "content/StageData.h"

#include "util/Json.h"
#include "util/Trace.h"

#include "support/ContentTree.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

namespace {
// Wraps the given fields in the outer record of a chart. They are pasted in after a comma, so the
// text must hold at least one valid JSON member. There is no stage key, so the stage is worked out
// from the song name.
std::string chart(const std::string& songFields) {
    return "{\"song\": {\"song\": \"Test\", \"bpm\": 100, " + songFields + "}}";
}
} // namespace

TEST(Song, LoadsModsFirstAndIgnoresTextAfterTheLastBrace) {
    ContentTree tree;
    tree.write("assets/data/my-song/my-song-hard.json",
               chart("\"notes\": [], \"speed\": 1.5") + "\n\tgarbage\n\n");
    tree.write("mods/M/data/my-song/my-song.json", chart("\"notes\": [], \"speed\": 3"));
    tree.write("assets/data/my-song/my-song.json", chart("\"notes\": [], \"speed\": 2"));
    // Formatting turns the two arguments into the file my-song-hard.json in the folder my-song.
    Dynamic hard = Song::loadFromJson("My Song-Hard", "My Song");
    ASSERT_TRUE(hard.isObject());
    EXPECT_DOUBLE_EQ(hard["speed"].toFloat(), 1.5);
    // The file has no such key; the loader adds it.
    EXPECT_TRUE(hard["validScore"].asBool());
    EXPECT_DOUBLE_EQ(Song::loadFromJson("my-song", "my-song")["speed"].toFloat(), 2);
    Paths::currentModDirectory = "M";
    // The same call gives 3 instead of 2 once M is active, so the chart is read anew and not
    // remembered from the call before.
    EXPECT_DOUBLE_EQ(Song::loadFromJson("my-song", "my-song")["speed"].toFloat(), 3);
}

TEST(Song, ConvertsOldCharts) {
    ContentTree tree;
    // Old chart: no events key, player3 instead of gfVersion, event notes with negative lanes.
    tree.write(
        "assets/data/old/old.json",
        chart("\"player3\": \"gf-car\", \"notes\": ["
              "{\"sectionNotes\": [[100, 1, 0]]},"
              "{\"lengthInSteps\": 16},"
              "{\"sectionNotes\": [[1000, -1, \"Hey!\", \"BF\", \"0.6\"], [1100, -1, \"Flash\", \"\", \"\"],"
              " [1200, 2, 0], [1300, null, 0], [1400, -2, \"Last\", \"a\", \"b\"]]}]"));
    Dynamic song = Song::loadFromJson("old", "old");
    ASSERT_TRUE(song.isObject());
    // The value moves from player3 to gfVersion, and the old key stays in the record as null.
    EXPECT_EQ(song["gfVersion"].toString(), "gf-car");
    ASSERT_TRUE(song.has("player3"));
    EXPECT_TRUE(song["player3"].isNull());
    // Each event becomes a pair of time and list, the list holding the name and its two values.
    // They keep the order of the chart, and any negative lane counts, -2 as well as -1.
    Dynamic expected =
        Json::parse("[[1000, [[\"Hey!\", \"BF\", \"0.6\"]]], [1100, [[\"Flash\", \"\", \"\"]]],"
                    " [1400, [[\"Last\", \"a\", \"b\"]]]]")
            .value;
    EXPECT_TRUE(Dynamic::deepEquals(song["events"], expected)) << Json::stringify(song["events"]);
    // Of the five entries in this section, three had a negative lane and were moved out, leaving
    // two. The section before it has no sectionNotes at all and must not stop the conversion.
    const Dynamic& notes = song["notes"][2]["sectionNotes"];
    ASSERT_EQ(notes.size(), 2u); // the plain note and the one with a null lane stay notes
    EXPECT_EQ(notes[0][0].toInt(), 1200);
    EXPECT_EQ(notes[1][0].toInt(), 1300);

    // A chart with an events key (even empty) and both character keys is left as it is.
    tree.write("assets/data/new/new.json",
               chart("\"gfVersion\": \"gf\", \"player3\": \"other\", \"events\": [],"
                     " \"notes\": [{\"sectionNotes\": [[5, -1, \"E\", \"\", \"\"]]}]"));
    // Because the events key exists, the entry with lane -1 is not converted and remains among the
    // notes.
    Dynamic kept = Song::loadFromJson("new", "new");
    EXPECT_EQ(kept["gfVersion"].toString(), "gf");
    EXPECT_EQ(kept["player3"].toString(), "other");
    EXPECT_EQ(kept["events"].size(), 0u);
    EXPECT_EQ(kept["notes"][0]["sectionNotes"].size(), 1u);
}

TEST(Song, OnlyTheExactEventsNameSkipsTheStageLookup) {
    ContentTree tree;
    tree.write("assets/data/tune/events.json", chart("\"notes\": []"));
    tree.write("assets/stages/stage.json", "{\"directory\": \"week1\"}");
    // A marker value: if it is still there after loading, the stage lookup did not run.
    StageData::forceNextDirectory = "untouched";
    ASSERT_TRUE(Song::loadFromJson("events", "tune").isObject());
    EXPECT_EQ(StageData::forceNextDirectory, "untouched");
    // Formatting makes this the same file, events.json, but the name is compared as it was passed
    // in, so the capital letter is enough to run the lookup.
    ASSERT_TRUE(Song::loadFromJson("Events", "tune").isObject());
    EXPECT_EQ(StageData::forceNextDirectory, "week1");
    // A value left here would be picked up as the pending library by the next screen switch in
    // another test.
    StageData::forceNextDirectory.reset();
}

TEST(Song, RefusedOrMissingNamesGiveNoRecord) {
    ContentTree tree;
    tree.write("secret.json", chart("\"notes\": []"));
    TraceCapture capture;
    // File name and folder name are both checked, so a bad one in either place gives null.
    EXPECT_TRUE(Song::loadFromJson("../../secret", "x").isNull());
    EXPECT_TRUE(Song::loadFromJson("secret", "..").isNull());
    EXPECT_TRUE(Song::loadFromJson("absent", "absent").isNull());
    EXPECT_TRUE(capture.saw("Refused"));
    EXPECT_TRUE(capture.saw("data/absent/absent.json not found"));
}
