#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, ManualTimeMovesOnlyWhenAdvancedAndTicksAreWholeMs) {
    Clock& c = Clock::global();
    c.setManual(true);
    EXPECT_EQ(c.nowMs(), 0);
    c.advance(16.7);
    c.advance(-5); // ignored: time never runs backwards
    EXPECT_DOUBLE_EQ(c.nowMs(), 16.7);
    EXPECT_EQ(c.ticks(), 16);
    c.advance(0.4);
    EXPECT_EQ(c.ticks(), 17);
    c.sleepMs(1000); // returns at once when manual
    EXPECT_DOUBLE_EQ(c.nowMs(), 17.1);

    c.setManual(false);
    double real = c.nowMs();
    EXPECT_GE(real, 17.1) << "real time carries on from the manual reading";
    EXPECT_LT(real, 17.1 + 1000);
    c.advance(1000);
    EXPECT_LT(c.nowMs(), real + 1000) << "advance does nothing on the real clock";
}

TEST(Clock, ManualFramesLandOnTheirExactTimeHoweverManyCameBefore) {
    // The frame loop counts whole milliseconds, so a frame's ticks must not depend on how long the
    // run has been going: every third 60 Hz frame is a whole 50 ms, an hour in as at the start.
    Clock& c = Clock::global();
    c.setManual(true);
    const double frame = 1000.0 / 60;
    for (std::int64_t n = 1; n <= 60 * 60 * 60; ++n) {
        c.advance(frame);
        ASSERT_EQ(c.ticks(), n * 1000 / 60) << "frame " << n;
    }
    // Another step length carries on from where the frames left off.
    c.advance(0.5);
    c.advance(0.5);
    EXPECT_EQ(c.ticks(), 3600001);
    c.setManual(false);
}
