/*
 * Checks, through a sink that collects lines, what one trace call produces.
 */
#include "util/Trace.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Trace, PrefixesFileAndLineAndJoinsArguments) {
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    trace("hello", 3, true);
    // The trace call sits one line up, hence the minus 1.
    int line = __LINE__ - 1;
    Trace::setSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "TraceTest.cpp:" + std::to_string(line) + ": hello, 3, true");
}
