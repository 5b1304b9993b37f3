#include "content/ClientPrefs.h"
#include "play/Conductor.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Conductor, ChangeBpmDerivesBeatAndStepLengths) {
    Conductor::changeBPM(120);
    EXPECT_DOUBLE_EQ(Conductor::crochet, 500);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 125);
    Conductor::changeBPM(100);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 100);
    EXPECT_DOUBLE_EQ(Conductor::crochet, 600);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 150);
}

TEST(Conductor, JudgementBoundsAreInclusiveAndNotAbsolute) {
    struct Case {
        double diff;
        const char* judgement;
    } cases[] = {
        {0, "sick"},  {45, "sick"},     {45.5, "good"}, {90, "good"},   {90.01, "bad"},
        {135, "bad"}, {135.01, "shit"}, {1e9, "shit"},  {-500, "sick"}, {-1e9, "sick"},
    };
    for (const auto& c : cases) EXPECT_EQ(Conductor::judgeNote(nullptr, c.diff), c.judgement) << c.diff;
    EXPECT_EQ(Conductor::judgeNote(), "sick");
}

TEST(Conductor, JudgementReadsTheWindowsAtEachCall) {
    int sick = ClientPrefs::sickWindow, good = ClientPrefs::goodWindow;
    ClientPrefs::sickWindow = 60;
    ClientPrefs::goodWindow = 30; // smaller than sick: sick is tested first and still wins
    EXPECT_EQ(Conductor::judgeNote(nullptr, 50), "sick");
    EXPECT_EQ(Conductor::judgeNote(nullptr, 61), "bad");
    ClientPrefs::sickWindow = sick;
    ClientPrefs::goodWindow = good;
}

TEST(Conductor, SafeZoneFollowsSafeFrames) {
    EXPECT_NEAR(Conductor::safeZoneOffset, 166.6666, 1e-3);
    double saved = ClientPrefs::safeFrames;
    ClientPrefs::safeFrames = 6;
    Conductor::recalculateSafeZone();
    EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, 100);
    ClientPrefs::safeFrames = saved;
    Conductor::recalculateSafeZone();
}

#include "util/Json.h"

TEST(Conductor, TempoMapFromSections) {
    auto map = [](const char* json) {
        Conductor::mapBPMChanges(Json::parse(json).value);
        return Conductor::bpmChangeMap;
    };
    // Section 2 (the third) changes 100 -> 200 after 32 steps at 150 ms.
    EXPECT_EQ(map(R"({"bpm": 100, "notes": [{"lengthInSteps": 16}, {"lengthInSteps": 16},
                     {"lengthInSteps": 16, "changeBPM": true, "bpm": 200}]})"),
              (std::vector<TempoChange>{{32, 4800, 200}}));
    // The tempo already in force adds nothing; going back to 100 adds an entry timed at 200 bpm.
    EXPECT_EQ(map(R"({"bpm": 100, "notes": [{"lengthInSteps": 16, "changeBPM": true, "bpm": 100},
                     {"lengthInSteps": 16, "changeBPM": true, "bpm": 200},
                     {"lengthInSteps": 16, "changeBPM": true, "bpm": 100}]})"),
              (std::vector<TempoChange>{{16, 2400, 200}, {32, 3600, 100}}));
    // A first section can change at step 0; a section without a length adds no steps or time.
    EXPECT_EQ(map(R"({"bpm": 100, "notes": [{"changeBPM": true, "bpm": 120}, {"lengthInSteps": 4},
                     {"lengthInSteps": 4, "changeBPM": true, "bpm": 60}]})"),
              (std::vector<TempoChange>{{0, 0, 120}, {4, 500, 60}}));
    EXPECT_DOUBLE_EQ(Conductor::bpm, 100); // the map does not change the tempo
    // Lengths that add up past the Int range hold the step at the last Int.
    const auto far =
        map(R"({"bpm": 100, "notes": [{"lengthInSteps": 2147483647}, {"lengthInSteps": 2147483647},
                     {"changeBPM": true, "bpm": 50}]})");
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].stepTime, std::numeric_limits<int>::max());
}
