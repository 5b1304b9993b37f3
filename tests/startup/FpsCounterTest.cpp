/*
 * Feeds the frame counter hand-made frame lengths and checks what it then holds: the count, the
 * text and the colour. The preference for the frame rate and the memory reader are statics that
 * every counter shares, so the fixture swaps them in before a test and puts them back after it.
 * The tests that check text or colour first run frames until the count is steady, because both
 * change with a rebuild, and a rebuild needs a changed count.
 */
#include "app/FPS.h"
#include "content/ClientPrefs.h"

#include <gtest/gtest.h>

namespace {

class FpsCounter : public ::testing::Test {
protected:
    void SetUp() override {
        savedFramerate = ClientPrefs::framerate;
        savedSource = FPS::memorySource;
        // The reader looks at memoryBytes on each call, so a test can change the figure halfway.
        // It holds the fixture's address, so TearDown has to take it out of the static before the
        // fixture dies.
        FPS::memorySource = [this] { return memoryBytes; };
    }
    void TearDown() override {
        ClientPrefs::framerate = savedFramerate;
        FPS::memorySource = savedSource;
    }
    // Frames of `delta` ms until the one-second window is full and steady.
    static void run(FPS& fps, int delta, int frames) {
        for (int i = 0; i < frames; ++i) fps.__enterFrame(delta);
    }
    std::int64_t memoryBytes = 12'500'000;
    int savedFramerate = 60;
    std::function<std::int64_t()> savedSource;
};

// Drops the top byte, so the colour cases compare red, green and blue whatever the alpha is.
std::uint32_t rgb(const FPS& fps) {
    return fps.getColor() & 0xFFFFFF;
}

} // namespace

TEST_F(FpsCounter, StartsEmptyAndSmoothsTwoCounts) {
    FPS fps(10, 3, 0xFFFFFF);
    EXPECT_EQ(fps.getText(), "FPS: ");
    EXPECT_DOUBLE_EQ(fps.x, 10);
    EXPECT_DOUBLE_EQ(fps.y, 3);
    ClientPrefs::framerate = 60;
    // Counts 1, 2, 3 after counts 0, 1, 2: halves round up.
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        fps.__enterFrame(10);
        shown.push_back(fps.currentFPS);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    run(fps, 40, 60);
    EXPECT_EQ(fps.currentFPS, 26) << "40 ms frames: 26 timestamps within the last 1000 ms";
    // The long frame pushes every older timestamp out of the window, leaving a count of 1 against
    // the previous 26: 13.5, shown as 14.
    fps.__enterFrame(2000);
    EXPECT_EQ(fps.currentFPS, 14) << "round((1 + 26) / 2)";
    EXPECT_EQ(fps.times.size(), 1u) << "the frame just counted always stays";
}

TEST_F(FpsCounter, CapAndColourRule) {
    struct Case {
        const char* what;
        int framerate;
        int delta;
        std::int64_t bytes;
        int shown;
        std::uint32_t colour;
    };
    // At 40 ms the counter shows 26: half of 52 is 26 and already red, half of 51 is 25.5 and
    // still white. The memory limit is compared after rounding to a tenth: 3000.049 becomes 3000.0
    // and stays white.
    const std::vector<Case> cases = {
        {"half the target rate is red", 52, 40, 12'500'000, 26, 0xFF0000},
        {"just above half is white", 51, 40, 12'500'000, 26, 0xFFFFFF},
        {"faster than the preference shows the preference", 60, 5, 12'500'000, 60, 0xFFFFFF},
        {"3000.0 MB stays white", 60, 5, 3'000'049'000, 60, 0xFFFFFF},
        {"3000.1 MB is red", 60, 5, 3'000'100'000, 60, 0xFF0000},
    };
    for (const Case& c : cases) {
        ClientPrefs::framerate = c.framerate;
        memoryBytes = c.bytes;
        FPS fps(10, 3, 0xFFFFFF);
        run(fps, c.delta, 300);
        // A frame whose count differs from the previous one rebuilds the text.
        fps.__enterFrame(c.delta + 1);
        run(fps, c.delta, 300);
        EXPECT_EQ(fps.currentFPS, c.shown) << c.what;
        EXPECT_EQ(rgb(fps), c.colour) << c.what;
    }
}

TEST_F(FpsCounter, TextHasThreeLinesAndIsOnlyRebuiltWhenTheCountChanges) {
    ClientPrefs::framerate = 60;
    FPS fps(10, 3, 0xFFFFFF);
    run(fps, 40, 60);
    EXPECT_EQ(fps.getText(), "FPS: 26\nMemory: 12.5 MB\n");
    memoryBytes = 99'000'000;
    run(fps, 40, 10);
    EXPECT_EQ(fps.getText(), "FPS: 26\nMemory: 12.5 MB\n") << "steady count: text left alone";
    // A frame of 0 ms drops no old timestamp, so the count goes from 26 to 27, and round((27 + 26)
    // / 2) is 27. That change rebuilds the text, which now picks up the new memory figure.
    fps.__enterFrame(0);
    EXPECT_EQ(fps.getText(), "FPS: 27\nMemory: 99 MB\n");
}

TEST(FpsMemoryFormat, ShortestDecimalForm) {
    struct Case {
        double mb;
        const char* text;
    };
    // One decimal at most, and a zero decimal is dropped along with its point: 99.0 gives "99",
    // and 0.04 rounds down to "0".
    for (const Case& c : {Case{12.5, "12.5"}, Case{99.0, "99"}, Case{0.04, "0"}, Case{3000.05, "3000.1"},
                          Case{1234.56, "1234.6"}})
        EXPECT_EQ(FPS::formatMegabytes(c.mb), c.text) << c.mb;
}
