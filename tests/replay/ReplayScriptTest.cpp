// Reading recorded input scripts: events in time order, presses split into down and up, and broken
// lines refused with their line number instead of half a script.
#include "headless/HeadlessSession.h"
#include "headless/ReplayScript.h"

#include "input/FlxKey.h"

#include <gtest/gtest.h>

TEST(ReplayScript, EventsInTimeOrderWithPressesSplit) {
    // The text is out of time order on purpose and mixes a comment line, a blank line, a trailing
    // comment, a lower-case key, leading spaces and a tab, all of which the parser has to accept.
    ReplayScript s = ReplayScript::parse("# warm-up\n"
                                         "\n"
                                         "500 down left   # lower case works\n"
                                         "  250\tpress ENTER\n"
                                         "500 up LEFT\n"
                                         "250 down A\n");
    ASSERT_TRUE(s.ok()) << s.error;
    struct Want {
        double time;
        bool down;
        const char* key;
    };
    // The press at 250 becomes a down at 250 and an up one frame later, which sorts behind the A
    // that shares its start. Events with equal times keep the order of the script: ENTER before A,
    // and LEFT going down before it comes up.
    const Want want[] = {{250, true, "ENTER"},
                         {250, true, "A"},
                         {250 + HeadlessSession::FRAME_MS, false, "ENTER"},
                         {500, true, "LEFT"},
                         {500, false, "LEFT"}};
    // Fatal on a mismatch, because the loop below indexes want by the number of parsed events.
    ASSERT_EQ(s.events.size(), std::size(want));
    for (size_t i = 0; i < s.events.size(); ++i) {
        EXPECT_DOUBLE_EQ(s.events[i].timeMs, want[i].time) << i;
        EXPECT_EQ(s.events[i].down, want[i].down) << i;
        EXPECT_EQ(s.events[i].keyCode, FlxKey::fromString(want[i].key)) << i;
    }
    // An event is applied before the first frame that starts at or after its time.
    EXPECT_EQ(ReplayScript::frameOf(0), 0);
    // A time exactly on a frame's start belongs to that frame, and half a millisecond more moves
    // it to the next one, so the result is rounded up.
    EXPECT_EQ(ReplayScript::frameOf(HeadlessSession::FRAME_MS), 1);
    EXPECT_EQ(ReplayScript::frameOf(HeadlessSession::FRAME_MS + 0.5), 2);
}

TEST(ReplayScript, BrokenLinesAreRefusedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"100 down LEFT\n200 hold LEFT\n", "line 2: unknown action \"hold\""},
        {"100 down NOPE\n", "line 1: unknown key \"NOPE\""},
        {"-5 down LEFT\n", "line 1: \"-5\" is not a time in ms"},
        {"1e400 down LEFT\n", "is not a time"},
        {"nan down LEFT\n", "is not a time"},
        {"99999999999 down LEFT\n", "is not a time"},
        {"100ms down LEFT\n", "is not a time"},
        {"\n\n100 down\n", "line 3: expected"},
        {"100 down LEFT extra\n", "line 1: expected"},
    };
    for (const auto& [text, message] : cases) {
        ReplayScript s = ReplayScript::parse(text);
        EXPECT_FALSE(s.ok()) << text;
        EXPECT_NE(s.error.find(message), std::string::npos) << text << " gave: " << s.error;
        EXPECT_TRUE(s.events.empty()) << text;
    }
    ReplayScript missing = ReplayScript::load("/nonexistent/replay-script.txt");
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos) << missing.error;
}
