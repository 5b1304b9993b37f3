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
