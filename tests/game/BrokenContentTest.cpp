// Broken chart, stage and week files: each loader traces why and gives no record, never crashes.
#include "content/Song.h"
#include "content/StageData.h"
#include "content/WeekData.h"

#include "util/Trace.h"

#include "support/ContentTree.h"

#include <gtest/gtest.h>

namespace {
// Builds balanced lists, so depth is the only thing wrong: a depth of 2 gives "[[]]".
std::string deepNesting(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}
} // namespace

TEST(BrokenContent, EveryLoaderRefusesBrokenFilesWithATrace) {
    // The text with a NUL passes its length explicitly, because a std::string made from a bare
    // literal would end at the first NUL and lose the case. The nesting of 100000 levels must end
    // in a refusal and not in an exhausted stack.
    struct Case {
        const char* what;
        std::string text;
        bool chartOnly = false; // texts that are fine records for stage and week files
    } cases[] = {
        {"empty", ""},
        {"blank", " \n\t "},
        {"truncated", "{\"song\": {\"notes\": [[1, 2"},
        {"truncated object", "{\"song\": {\"notes\": [], \"bpm\": 1"},
        {"no brace at all", "\"song\""},
        {"top-level array", "[1, 2, 3]"},
        {"wrong type of song", "{\"song\": 5}", true},
        {"no song key", "{\"notes\": []}", true},
        {"notes not a list", "{\"song\": {\"notes\": \"many\"}}", true},
        {"huge number", "{\"song\": {\"notes\": [], \"bpm\": 1e400}}"},
        {"deep nesting", "{\"song\": {\"notes\": " + deepNesting(100000) + "}}"},
        {"invalid UTF-8", "{\"song\": {\"song\": \"\xff\xfe\", \"notes\": []}}"},
        {"NUL inside", std::string("{\"song\": {\"notes\": []}\0}", 25)},
    };
    for (const auto& c : cases) {
        // A fresh tree holds the same text at the three places where the loaders look, so one case
        // tries them all.
        ContentTree tree;
        tree.write("assets/data/broken/broken.json", c.text);
        tree.write("assets/stages/broken.json", c.text);
        tree.write("assets/weeks/broken.json", c.text);
        std::vector<std::string> lines;
        // The sink refers to a vector local to this pass, so it is taken off before that vector is
        // destroyed.
        Trace::setSink([&](const std::string& line) { lines.push_back(line); });

        Dynamic chart = Song::loadFromJson("broken", "broken");
        bool chartTraced = !lines.empty();
        // Emptied between the loaders, so that each flag answers for one loader alone.
        lines.clear();
        Dynamic stage = StageData::getStageFile("broken");
        bool stageTraced = !lines.empty();
        lines.clear();
        Dynamic week = WeekData::getWeekFile("assets/weeks/broken.json");
        bool weekTraced = !lines.empty();
        Trace::setSink({});

        EXPECT_TRUE(chart.isNull()) << c.what;
        EXPECT_TRUE(chartTraced) << c.what;
        // The remaining texts are valid JSON objects that only a chart has reason to refuse.
        if (c.chartOnly) continue;
        EXPECT_TRUE(stage.isNull()) << c.what;
        EXPECT_TRUE(week.isNull()) << c.what;
        // An empty week file is skipped quietly; every other broken file says why.
        bool quietWeek = std::string(c.what) == "empty";
        EXPECT_EQ(weekTraced, !quietWeek) << c.what;
        EXPECT_TRUE(stageTraced) << c.what;
    }
}
