// The play screen's regression net: a demo chart played headless with the bot or with recorded key
// input gives exactly the stored judgements, score, misses and health, and ends where it should.
// The scripts under fixtures/replay/ were written against the chart's note times (the song starts
// 3 s into the run; after a retry, 3 s after the play screen reopens) with the replay tool's
// --timeline output.
#include "content/ClientPrefs.h"
#include "play/Conductor.h"
#include "play/PauseSubState.h"

#include "core/FlxG.h"
#include "platform/TempFolder.h"

#include "replay/DemoReplayFixture.h"
#include "support/EarlierSave.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

class Replay : public DemoReplayFixture {
protected:
    static ReplayRunner::Result play(const std::string& script, bool botplay = false,
                                     std::function<void()> onTitle = {}) {
        return playTutorial("replay", script, botplay, 1, std::move(onTitle));
    }
};

struct Figures {
    int sicks, goods, bads, shits, misses, score, hits;
    double health;
    std::string rating;
    int deaths;
};

void expectFigures(const ReplayRunner::Result& r, const Figures& f, const std::string& name) {
    ASSERT_TRUE(r.error.empty()) << name << ": " << r.error;
    EXPECT_EQ(r.sicks, f.sicks) << name;
    EXPECT_EQ(r.goods, f.goods) << name;
    EXPECT_EQ(r.bads, f.bads) << name;
    EXPECT_EQ(r.shits, f.shits) << name;
    EXPECT_EQ(r.songMisses, f.misses) << name;
    EXPECT_EQ(r.songScore, f.score) << name;
    EXPECT_EQ(r.songHits, f.hits) << name;
    EXPECT_NEAR(r.health, f.health, 1e-9) << name;
    EXPECT_EQ(r.ratingFC, f.rating) << name;
    EXPECT_EQ(r.deaths, f.deaths) << name;
    EXPECT_TRUE(r.songEnded) << name << ": the song did not reach its end";
}

} // namespace

TEST_F(Replay, BotplayHitsEveryPlayerNoteWithoutScoring) {
    // The bot is judged "sick" on each of the chart's 34 player notes, but changes neither the
    // score, the hit count nor the rating, and leaves through the song end.
    ReplayRunner::Result r = play("", true);
    expectFigures(r, {34, 0, 0, 0, 0, 0, 0, 2, "", 0}, "botplay");
    EXPECT_EQ(r.playScreens, 1);
}

TEST_F(Replay, RecordedRunsGiveTheStoredFigures) {
    struct Case {
        const char* script;
        bool ghostTapping;
        Figures figures;
    };
    // Score: 350 a sick, 200 a good, 100 a bad, -10 a miss (a missed note or, without ghost
    // tapping, a press that hits nothing).
    const Case cases[] = {
        {"tutorial-perfect.txt", true, {34, 0, 0, 0, 0, 11900, 34, 2, "SFC", 0}},
        {"tutorial-misses.txt", true, {29, 1, 1, 0, 3, 10420, 31, 1.750499999999996, "SDCB", 0}},
        {"tutorial-misses.txt", false, {29, 1, 1, 0, 6, 10390, 31, 1.6504999999999961, "SDCB", 0}},
        // Paused for two seconds in the middle: nothing is lost or judged while paused.
        {"tutorial-pause.txt", true, {34, 0, 0, 0, 0, 11900, 34, 2, "SFC", 0}},
        // Dies with nothing pressed, retries, then plays perfectly: the retry starts the figures
        // afresh.
        {"tutorial-die-retry.txt", true, {34, 0, 0, 0, 0, 11900, 34, 2, "SFC", 1}},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.script) + (c.ghostTapping ? "" : " without ghost tapping");
        // Set in the options on the title screen, as a player would.
        expectFigures(play(c.script, false, [&] { ClientPrefs::ghostTapping = c.ghostTapping; }), c.figures,
                      name);
    }
}

TEST_F(Replay, DeathReopensThePlayScreenAfterTheRetry) {
    ReplayRunner::Result r = play("tutorial-die-retry.txt");
    ASSERT_EQ(r.deathFrames.size(), 1u);
    ASSERT_EQ(r.restartFrames.size(), 1u);
    // The retry is pressed at 20 s; the overlay waits, fades out, then opens a new play screen.
    EXPECT_LT(r.deathFrames[0], ReplayScript::frameOf(20000));
    EXPECT_GT(r.restartFrames[0], ReplayScript::frameOf(20000));
    EXPECT_EQ(r.playScreens, 2);
}

TEST_F(Replay, PauseHoldsTheSongClockUntilResumed) {
    ReplayRunner::Options options;
    options.song = "Tutorial";
    options.input = ReplayScript::load(std::string(VELMORA_FIXTURES) + "/replay/tutorial-pause.txt");
    ASSERT_TRUE(options.input.ok()) << options.input.error;
    options.dataFolder = HeadlessSession::DataFolder::FRESH;
    // Frames 605 and 715 lie inside the pause (10 s to 12 s of the run clock).
    double positionEarly = -1, positionLate = -2;
    bool pausedBetween = false;
    options.afterFrame = [&](long long frame) {
        if (frame == 605) positionEarly = Conductor::songPosition;
        if (frame == 715) positionLate = Conductor::songPosition;
        if (frame == 660 && FlxG::state())
            pausedBetween = dynamic_cast<PauseSubState*>(FlxG::state()->subState.get());
    };
    ReplayRunner::Result paused = ReplayRunner::run(options);
    ReplayRunner::Result straight = play("tutorial-perfect.txt");
    EXPECT_TRUE(pausedBetween) << "the pause overlay is open in the middle of the pause";
    EXPECT_DOUBLE_EQ(positionEarly, positionLate);
    EXPECT_TRUE(paused.songEnded);
    EXPECT_EQ(paused.frames, straight.frames + 120) << "two seconds longer than the same run unpaused";
}

TEST_F(Replay, UnplayableRequestsReportInsteadOfRunning) {
    ReplayRunner::Options options;
    options.song = "../../etc";
    EXPECT_NE(ReplayRunner::run(options).error, "");
    options.song = "no-such-song";
    EXPECT_NE(ReplayRunner::run(options).error.find("no chart"), std::string::npos);
    options.song = "Tutorial";
    options.difficulty = 7;
    EXPECT_NE(ReplayRunner::run(options).error, "");
}

TEST_F(Replay, AReturningPlayerPlaysTheSongInTheSameFramesAsAFirstStart) {
    // A first start shows the flashing-lights warning, so the song opens later in the run; what
    // happens from its opening on must not depend on that.
    ReplayRunner::Result first = play("tutorial-perfect.txt");

    // A data folder of this test's own that already holds the warning's answer.
    TempFolder folder("returning-player");
    ASSERT_TRUE(folder.ok());
    const std::string shared = std::getenv("VELMORA_DATA_DIR") ? std::getenv("VELMORA_DATA_DIR") : "";
    setenv("VELMORA_DATA_DIR", folder.string().c_str(), 1);
    ASSERT_TRUE(writeEarlierSave({{"flashing", true}}));
    ReplayRunner::Options options;
    options.song = "Tutorial";
    options.input = ReplayScript::load(std::string(VELMORA_FIXTURES) + "/replay/tutorial-perfect.txt");
    options.dataFolder = HeadlessSession::DataFolder::GAME;
    ReplayRunner::Result returning = ReplayRunner::run(options);
    if (shared.empty())
        unsetenv("VELMORA_DATA_DIR");
    else
        setenv("VELMORA_DATA_DIR", shared.c_str(), 1);

    expectFigures(returning, {34, 0, 0, 0, 0, 11900, 34, 2, "SFC", 0}, "returning player");
    EXPECT_EQ(returning.frames, first.frames);
}
