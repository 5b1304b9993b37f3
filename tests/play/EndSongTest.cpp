// The end of a song: the score saved once, the beaten-on-hard flags and trophies, the story run's
// sums and playlist, the completed week, the chart editor's return, and the note-offset wait.
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/WeekData.h"
#include "menus/StoryMenuState.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "save/FlxSave.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "util/Json.h"

#include "support/ContentTree.h"
#include "support/FakeLua.h"
#include "support/TraceCapture.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Ends songs on hand-made play screens and checks what endSong leaves behind: static score tables,
// run totals, the playlist, the next chart and the save store. songOver prepares a screen with its
// chart and score, a test calls endSong or finishSong on it, and results are read from memory or,
// through savedOnDisk, from the file. Nearly everything touched is static or process-wide, so
// SetUp starts from known values and TearDown puts back what other tests could trip over. Trophies
// are observed through trace lines, with their ids supplied by environment variables.
class EndSongTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both lists are copied before being replaced, because TearDown restores them from these
        // copies.
        savedDifficulties = CoolUtil::difficulties;
        savedWeeks = WeekData::weeksList;
        CoolUtil::difficulties = {"Easy", "Normal", "Hard"};
        WeekData::weeksList = {"chapter1"};
        Highscore::songScores.clear();
        Highscore::songRating.clear();
        Highscore::weekScores.clear();
        StoryMenuState::weekCompleted.clear();
        ClientPrefs::gameplaySettings = ClientPrefs::defaultGameplaySettings();
        ClientPrefs::noteOffset = 0;
        ClientPrefs::coineffects = false;
        // Bind comes before erase, so that the store being emptied is the one under this test's
        // own name.
        FlxSave::forgetStores();
        FlxG::save.bind("end-song-test");
        FlxG::save.erase();
        // The story run test moves on to "Second Song" at difficulty 2, which is "Hard" in the
        // list above, and that leads to this path: the song name in lower case with hyphens, plus
        // the difficulty suffix.
        content.write("assets/data/second-song/second-song-hard.json",
                      R"({"song": {"song": "Second Song", "bpm": 120, "speed": 1, "notes": []}})");
    }
    // Environment variables last as long as the process, so a trophy id left set would reach later
    // tests. The two transition flags are cleared for the same reason, since a story song's end
    // turns them on.
    void TearDown() override {
        CoolUtil::difficulties = savedDifficulties;
        WeekData::weeksList = savedWeeks;
        ClientPrefs::gameplaySettings = ClientPrefs::defaultGameplaySettings();
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
        FlxG::save.erase();
        unsetenv("GAMEJOLT_TROPHY_MISSILE_MAESTRO");
        unsetenv("GAMEJOLT_TROPHY_ALL_HARD");
        unsetenv("GAMEJOLT_TROPHY_CHAPTER1");
    }
    // A play screen at the end of `song` with the given score, as the song's last frame leaves it.
    static Ref<PlayState> songOver(const std::string& song, int score, bool validScore = true) {
        // SONG is static, so each call replaces the chart for every play screen. The song name is
        // given twice, once in the chart and once as curSong on the screen.
        PlayState::SONG = Dynamic::object({{"song", song}, {"validScore", validScore}});
        auto play = make<PlayState>();
        play->curSong = song;
        play->songScore = score;
        return play;
    }
    // The save store as a new process would read it from disk.
    static Dynamic savedOnDisk() {
        // Reads the file rather than FlxG::save.data, so a value that was set but never flushed
        // does not show up and the test fails.
        std::ifstream in(FlxG::save.filePath());
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str()).value;
    }

    ContentTree content;
    std::vector<std::string> savedDifficulties, savedWeeks;
};

} // namespace

TEST_F(EndSongTest, SavesTheScoreOnceAndEndsFreePlay) {
    TraceCapture traces;
    PlayState::deathCounter = 3;
    PlayState::seenCutscene = true;
    PlayState::ratingPercent = 0.75;
    auto play = songOver("Missile Maestro", 1200);
    play->endSong();
    EXPECT_EQ(Highscore::songScores.at("missile-maestro"), 1200);
    EXPECT_DOUBLE_EQ(Highscore::songRating.at("missile-maestro"), 0.75);
    EXPECT_TRUE(play->endingSong);
    EXPECT_FALSE(play->canPause);
    EXPECT_TRUE(play->transitioning);
    EXPECT_EQ(PlayState::deathCounter, 0);
    EXPECT_FALSE(PlayState::seenCutscene);
    EXPECT_TRUE(traces.saw("WENT BACK TO FREEPLAY??"));

    // A second end (a script calling endSong again) saves nothing more.
    play->songScore = 5000;
    // The score was raised first so that a second save could be noticed: the table must still say
    // 1200, not 5000.
    play->endSong();
    EXPECT_EQ(Highscore::songScores.at("missile-maestro"), 1200);
}

TEST_F(EndSongTest, InvalidScoreAndNotANumberRating) {
    auto practice = songOver("Lorvane", 900, false);
    practice->endSong();
    EXPECT_EQ(Highscore::songScores.count("lorvane"), 0u);

    // A rating that is not a number must be stored as 0. The score itself is valid here, so an
    // entry is still expected.
    PlayState::ratingPercent = std::nan("");
    auto play = songOver("Quessary", 900);
    play->endSong();
    EXPECT_DOUBLE_EQ(Highscore::songRating.at("quessary"), 0);
}

TEST_F(EndSongTest, BeatenOnHardFlagsAreWrittenAndFlushed) {
    struct Case {
        const char* song;
        int difficulty;
        const char* flag;
        bool written;
    };
    // Cordavel and Shifty Sticker share the flag ssb. The last two rows repeat songs from above at
    // lower difficulties, where the flag must stay unset.
    const std::vector<Case> cases = {
        {"Missile Maestro", 2, "mmb", true},  {"Cordavel", 2, "ssb", true},
        {"Shifty Sticker", 2, "ssb", true},   {"Max Power", 2, "mpb", true},
        {"Missile Maestro", 1, "mmb", false}, {"Max Power", 0, "mpb", false},
    };
    for (const auto& c : cases) {
        // Without this the mmb written by the first row would still be there for the fifth, which
        // expects it to be absent.
        FlxG::save.erase();
        PlayState::storyDifficulty = c.difficulty;
        songOver(c.song, 10)->endSong();
        EXPECT_EQ(savedOnDisk()[c.flag].toBool(), c.written) << c.song << " on " << c.difficulty;
    }
    // A song outside the table writes no flag at all.
    FlxG::save.erase();
    PlayState::storyDifficulty = 2;
    songOver("Tutorial", 10)->endSong();
    // Checks the whole key set, so a flag under an unexpected name is caught too.
    for (const auto& key : FlxG::save.data.keys())
        EXPECT_TRUE(key == "songScores" || key == "songRating") << key;
}

TEST_F(EndSongTest, NoMissTrophyNeedsHardAndNoMissAndAllFlagsTrophyReadsSharedFlag) {
    setenv("GAMEJOLT_TROPHY_MISSILE_MAESTRO", "101", 1);
    setenv("GAMEJOLT_TROPHY_ALL_HARD", "199", 1);
    PlayState::storyDifficulty = 2;
    {
        TraceCapture traces;
        PlayState::songMisses = 1;
        songOver("Missile Maestro", 10)->endSong();
        EXPECT_TRUE(FlxG::save.data["mmb"].toBool()) << "one miss still sets the flag";
        EXPECT_FALSE(traces.saw("trophy 101"));
    }
    {
        TraceCapture traces;
        // mmb is already set by the run above, so the trophy does not depend on the flag being
        // new. It depends on the miss count, which went from 1 to 0.
        PlayState::songMisses = 0;
        songOver("Missile Maestro", 10)->endSong();
        EXPECT_TRUE(traces.saw("trophy 101"));
        // Only mmb is set at this point, so the trophy for all flags must not come yet.
        EXPECT_FALSE(traces.saw("trophy 199"));
    }
    // Every flag but ssb set; beating "cordavel" satisfies both of ssb's reads.
    for (const char* flag : {"prb", "rsbb", "mmb", "ambb", "erb", "eeb", "ysbb", "tanb", "ddb", "tgsb", "vbb",
                             "mb", "tbbqafeb", "bsbb", "mpb", "tayb", "psbb"})
        FlxG::save.data.set(flag, true);
    EXPECT_FALSE(PlayState::allBeatenOnHard());
    TraceCapture traces;
    // The trophy comes from this same call, so ssb has to be written before the all-flags check
    // reads it.
    songOver("Cordavel", 10)->endSong();
    EXPECT_TRUE(PlayState::allBeatenOnHard());
    EXPECT_TRUE(traces.saw("trophy 199"));
}

TEST_F(EndSongTest, StorySongAddsToTheRunAndLoadsTheNextChart) {
    TraceCapture traces;
    PlayState::isStoryMode = true;
    PlayState::storyDifficulty = 2;
    PlayState::storyPlaylist = {"First Song", "Second Song"};
    PlayState::campaignScore = 100;
    PlayState::campaignMisses = 2;
    PlayState::songMisses = 3;
    PlayState::changedDifficulty = true;
    auto play = songOver("First Song", 400);
    // The play screen is replaced between story songs, so its camera target has to be handed on
    // through the static prevCamFollow, checked below.
    play->camFollow = FlxPoint(12, 34);
    play->endSong();
    // The run held 100 points and 2 misses; this song adds 400 and 3, giving 500 and 5.
    EXPECT_EQ(PlayState::campaignScore, 500);
    EXPECT_EQ(PlayState::campaignMisses, 5);
    EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{"Second Song"});
    // songOver had put "First Song" here, so the end itself replaced the chart with the one SetUp
    // wrote.
    EXPECT_EQ(PlayState::SONG["song"].toString(), "Second Song");
    EXPECT_TRUE(traces.saw("second-song-hard"));
    EXPECT_TRUE(FlxTransitionableState::skipNextTransIn);
    EXPECT_TRUE(FlxTransitionableState::skipNextTransOut);
    ASSERT_TRUE(PlayState::prevCamFollow.has_value());
    EXPECT_DOUBLE_EQ(PlayState::prevCamFollow->y, 34);
    EXPECT_FALSE(PlayState::changedDifficulty);
    EXPECT_TRUE(StoryMenuState::weekCompleted.empty()) << "the week is not over yet";

    play->endSong(); // saved once: the sums do not grow again
    EXPECT_EQ(PlayState::campaignScore, 500);
    EXPECT_EQ(PlayState::storyPlaylist.size(), 1u);
}

TEST_F(EndSongTest, LastSongOfTheWeekCompletesItUnlessPracticeOrBotplay) {
    setenv("GAMEJOLT_TROPHY_CHAPTER1", "301", 1);
    struct Case {
        bool practice, botplay, completed;
    };
    // The fields are practice, botplay and completed: either mode alone is enough to keep the week
    // from counting.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        StoryMenuState::weekCompleted.clear();
        Highscore::weekScores.clear();
        FlxG::save.erase();
        ClientPrefs::gameplaySettings.set("practice", c.practice);
        ClientPrefs::gameplaySettings.set("botplay", c.botplay);
        PlayState::isStoryMode = true;
        PlayState::storyPlaylist = {"Last Song"};
        // Set again for each row, as the total is static: otherwise the second row would start
        // from 1250 and end at 1500. The sum grows to 1250 in all three rows, even when no week
        // score is stored.
        PlayState::campaignScore = 1000;
        TraceCapture traces;
        songOver("Last Song", 250)->endSong();
        EXPECT_EQ(PlayState::campaignScore, 1250);
        EXPECT_TRUE(PlayState::storyPlaylist.empty());
        EXPECT_TRUE(traces.saw("trophy 301")) << "the chapter trophy comes in any mode";
        EXPECT_EQ(StoryMenuState::weekCompleted.count("chapter1") == 1, c.completed);
        // Reading the file proves the completed week was flushed, not just noted in memory.
        EXPECT_EQ(savedOnDisk()["weekCompleted"]["chapter1"].toBool(), c.completed);
        EXPECT_EQ(Highscore::weekScores.count("chapter1"), c.completed ? 1u : 0u);
    }
}

TEST_F(EndSongTest, ChartingModeSavesAndReturnsToTheEditorOnly) {
    PlayState::chartingMode = true;
    // Story mode, hard difficulty and a two-song playlist are set so that an ordinary ending would
    // show: it would shorten the playlist, add 700 to the campaign score and write mmb. Charting
    // mode must do none of that, yet still save the song's score.
    PlayState::isStoryMode = true;
    PlayState::storyDifficulty = 2;
    PlayState::storyPlaylist = {"Missile Maestro", "Next"};
    PlayState::sicks = 4;
    PlayState::songMisses = 2;
    auto play = songOver("Missile Maestro", 700);
    play->endSong();
    EXPECT_EQ(Highscore::songScores.at("missile-maestro-hard"), 700);
    EXPECT_EQ(PlayState::storyPlaylist.size(), 2u);
    EXPECT_EQ(PlayState::campaignScore, 0);
    EXPECT_FALSE(FlxG::save.data.has("mmb"));
    EXPECT_FALSE(play->transitioning);
    EXPECT_TRUE(play->paused);
    EXPECT_TRUE(PlayState::chartingMode);
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(PlayState::songMisses, 0);
}

TEST_F(EndSongTest, NoteOffsetDelaysTheEnd) {
    // Offsets are in milliseconds. Zero and negative values end the song within the call, while
    // 250 waits on a timer: after 0.2 s it is still pending, and 0.06 s more makes 0.26 s, past
    // the 0.25 s needed.
    for (int offset : {0, -20, 250}) {
        ClientPrefs::noteOffset = offset;
        auto play = songOver("Tutorial", 1);
        play->finishSong();
        // The song clock stops at once, even when the end itself is still waiting.
        EXPECT_FALSE(play->updateTime);
        EXPECT_EQ(play->endingSong, offset <= 0) << offset;
        if (offset <= 0) continue;
        FlxTimer::globalManager().update(0.2);
        EXPECT_FALSE(play->endingSong);
        FlxTimer::globalManager().update(0.06);
        EXPECT_TRUE(play->endingSong);
    }
    ClientPrefs::noteOffset = 250;
    auto now = songOver("Tutorial", 1);
    now->finishSong(true);
    EXPECT_TRUE(now->endingSong) << "an immediate finish ignores the offset";
}

TEST_F(EndSongTest, AScriptCanHoldTheEndUntilItCallsItAgain) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto script = make<FakeLua>("song", log);
    bool stop = true;
    script->answer = [&](const std::string& event) {
        return Dynamic(event == "onEndSong" && stop ? ZardleLua::Function_Stop
                                                    : ZardleLua::Function_Continue);
    };
    auto play = songOver("Lorvane", 800);
    play->luaArray.push_back(script);
    play->endSong();
    // endingSong is already true after a held end, and the later call must still go through. A
    // guard against repeated ends therefore cannot rest on endingSong alone.
    EXPECT_TRUE(play->endingSong) << "the song stays ended";
    EXPECT_FALSE(play->transitioning);
    EXPECT_EQ(Highscore::songScores.count("lorvane"), 0u);
    stop = false;
    play->endSong();
    EXPECT_TRUE(play->transitioning);
    EXPECT_EQ(Highscore::songScores.at("lorvane"), 800);
}

TEST_F(EndSongTest, CompletingAWeekKeepsTheWeeksSavedBefore) {
    // SetUp emptied the week map in memory, so "tutorial" exists only in the save. Writing out the
    // memory map alone would lose it.
    FlxG::save.data.set("weekCompleted", Dynamic::object({{"tutorial", true}}));
    FlxG::save.flush();
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = {"Last Song"};
    songOver("Last Song", 10)->endSong();
    Dynamic disk = savedOnDisk()["weekCompleted"];
    EXPECT_TRUE(disk["tutorial"].toBool());
    EXPECT_TRUE(disk["chapter1"].toBool());
}
