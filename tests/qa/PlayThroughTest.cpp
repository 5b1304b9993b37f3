// Whole songs played headless as a person would: the figures shown at the end agree with each other,
// and a restart from the pause menu plays the song again from its start.
#include "replay/DemoReplayFixture.h"

#include <string>

namespace {

class PlayThrough : public DemoReplayFixture {
protected:
    static ReplayRunner::Result play(int difficulty, const std::string& script, bool botplay) {
        return playTutorial("qa", script, botplay, difficulty);
    }
};

TEST_F(PlayThrough, FiguresOfAMixedRunAgreeWithEachOther) {
    ReplayRunner::Result r = play(2, "tutorial-hard-two-thirds.txt", false);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.songEnded);
    EXPECT_EQ(r.deaths, 0);
    ASSERT_GT(r.songHits, 0);
    ASSERT_GT(r.songMisses, 0);
    EXPECT_EQ(r.songHits, r.sicks + r.goods + r.bads + r.shits);
    EXPECT_EQ(r.songScore, 350 * r.sicks + 200 * r.goods + 100 * r.bads + 50 * r.shits - 10 * r.songMisses);
    EXPECT_DOUBLE_EQ(r.ratingPercent, double(r.songHits) / double(r.songHits + r.songMisses));
    EXPECT_GT(r.health, 0);
    EXPECT_LE(r.health, 2);
}

TEST_F(PlayThrough, RestartFromThePauseMenuPlaysTheSongAgain) {
    ReplayRunner::Result straight = play(1, "", true);
    ReplayRunner::Result restarted = play(1, "tutorial-pause-restart.txt", true);
    ASSERT_TRUE(restarted.error.empty()) << restarted.error;
    ASSERT_EQ(restarted.restartFrames.size(), 1u);
    EXPECT_GT(restarted.restartFrames[0], ReplayScript::frameOf(9600));
    EXPECT_TRUE(restarted.songEnded);
    // The new attempt counts from zero: only the notes of the replayed song are judged.
    EXPECT_EQ(restarted.sicks, straight.sicks);
    EXPECT_EQ(restarted.goods + restarted.bads + restarted.shits, 0);
    EXPECT_EQ(restarted.songMisses, 0);
    EXPECT_EQ(restarted.songScore, straight.songScore);
    EXPECT_DOUBLE_EQ(restarted.health, straight.health);
    EXPECT_GT(restarted.frames, straight.frames);
}

} // namespace
