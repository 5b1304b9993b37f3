// The pause overlay over a song: its list by difficulties and charting mode, the selection wrap,
// the time skip with its hold speed-up, the actions and the pause music fading in.
#include "app/CustomFadeTransition.h"
#include "app/MusicBeatState.h"
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "controls/PlayerSettings.h"
#include "menus/FreeplayState.h"
#include "play/Conductor.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "sprites/SpriteContent.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"

#include "harness/Harness.h"
#include "support/OggFixture.h"

#include <gtest/gtest.h>

namespace {

// An empty state for the overlay to open on. The song screen itself is never run here; the overlay
// reaches it through PlayState::instance.
struct SongHost : MusicBeatState {};

using List = std::vector<std::string>;

// Eight frames a second, so held times add up exactly.
constexpr double FRAME = 0.125;

// Keeps two things apart: a song screen object that holds the flags the menu changes, and a small
// game that shows the overlay. Tests set flags on the first, drive the second with keys and
// frames, then read both.
class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // Bold capitals for the menu rows; the tree lives outside each game's data folder.
        std::vector<FixtureFrame> letters;
        for (char c = 'A'; c <= 'Z'; ++c)
            SpriteContent::append(letters, SpriteContent::seq(std::string(1, c) + " bold", 1, 12, 16));
        content.atlas("alphabet", letters);
        savedDifficulties = CoolUtil::difficulties;
        // More than one difficulty, so the menu also has its "Change Difficulty" row.
        CoolUtil::difficulties = {"Easy", "Normal", "Hard"};
        PlayState::SONG = Dynamic::object({{"song", "Test Song"}, {"speed", 1}});
        PauseSubState::songName = "";
        // The time at which "Skip Time" starts, and the one that decides whether a chosen time is
        // earlier or later.
        Conductor::songPosition = 5000;
        play = make<PlayState>();
        // This is a plain pointer; the fixture's reference is what keeps the screen alive until
        // TearDown.
        PlayState::instance = play.get();
        fresh();
    }
    // A new game with the song screen; a restart or a switch leaves the old one behind.
    void fresh() {
        // The old game has to go before the new one is built. Assigning the new one directly would
        // construct it while the old one still existed.
        harness.reset();
        Harness::Options options;
        // Matches FRAME: 1 / 8 s = 0.125 s, which a double holds exactly.
        options.updateFramerate = options.drawFramerate = 8;
        harness = std::make_unique<Harness>([] { return make<SongHost>(); }, options);
        PlayerSettings::init();
    }
    void TearDown() override {
        // The game goes first, so that an overlay still open is torn down while the song screen it
        // refers to exists.
        harness.reset();
        PlayState::instance = nullptr;
        play->destroy();
        CoolUtil::difficulties = savedDifficulties;
        PauseSubState::songName = "";
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
        Conductor::songPosition = 0;
    }

    Ref<PauseSubState> open() {
        // The step after the request gives the state a frame in which to open the overlay and
        // update it.
        auto pause = make<PauseSubState>(0, 0);
        harness->state()->openSubState(pause);
        step();
        return pause;
    }
    // The harness takes milliseconds, so each frame is 0.125 * 1000 = 125 ms.
    void step(int frames = 1) { harness->step(frames, FRAME * 1000); }
    // One frame with `key` held down, then one with it released.
    void press(int key) {
        HeadlessInput::keyDown(key);
        step();
        HeadlessInput::keyUp(key);
        step();
    }
    // Moves the selection directly, without keys or frames. The loop is bounded by the number of
    // rows, since the selection wraps and a missing entry would otherwise keep it going forever.
    static void select(PauseSubState& pause, const std::string& entry) {
        for (size_t i = 0; i < pause.menuItems.size() && pause.selectedItem() != entry; ++i)
            pause.changeSelection(1);
        ASSERT_EQ(pause.selectedItem(), entry);
    }
    // A music track of the given length, playing as the instrumental.
    static void music(double seconds) {
        // One channel at 8000 samples a second: 20 seconds are 160,000 samples.
        std::vector<float> silence(static_cast<size_t>(seconds * 8000), 0.0f);
        FlxG::sound.playMusic(Sound::fromSamples(std::move(silence), 1, 8000));
        // Paused straight away, as the song would be under an open overlay.
        FlxG::sound.music->pause();
    }
    // Reads the text of the rows on screen, which has to agree with the menuItems list behind
    // them.
    static List rows(PauseSubState& pause) {
        List out;
        for (const Ref<Alphabet>& row : *pause.grpMenuShit) out.push_back(row->text);
        return out;
    }

    SpriteContent content;
    std::vector<std::string> savedDifficulties;
    Ref<PlayState> play;
    std::unique_ptr<Harness> harness;
};

} // namespace

// The rows are chosen when the overlay is constructed, so the flags are set first and no frame is
// needed. Charting mode adds its block after "Restart Song", and "Change Difficulty" needs more
// than one difficulty.
TEST_F(PauseMenu, ListByDifficultiesChartingModeAndSongStart) {
    struct Case {
        List difficulties;
        bool charting, starting;
        List expected;
    } cases[] = {
        {{"Normal"}, false, false, {"Resume", "Restart Song", "Exit to menu"}},
        {{"Easy", "Hard"}, false, false, {"Resume", "Restart Song", "Change Difficulty", "Exit to menu"}},
        {{"Easy", "Hard"},
         true,
         false,
         {"Resume", "Restart Song", "Leave Charting Mode", "Skip Time", "End Song", "Toggle Practice Mode",
          "Toggle Botplay", "Change Difficulty", "Exit to menu"}},
        {{"Normal"},
         true,
         true,
         {"Resume", "Restart Song", "Leave Charting Mode", "End Song", "Toggle Practice Mode",
          "Toggle Botplay", "Exit to menu"}},
    };
    for (const Case& c : cases) {
        CoolUtil::difficulties = c.difficulties;
        PlayState::chartingMode = c.charting;
        // Before the song has started there is no position to skip from, so the last case lacks
        // "Skip Time".
        play->startingSong = c.starting;
        auto pause = make<PauseSubState>(0, 0);
        EXPECT_EQ(pause->menuItems, c.expected);
        EXPECT_EQ(rows(*pause), c.expected);
        List choices = c.difficulties;
        choices.push_back("BACK");
        EXPECT_EQ(pause->difficultyChoices, choices);
        // The time text exists only together with its row, so code using it has to allow for null.
        EXPECT_EQ(pause->skipTimeText != nullptr, c.charting && !c.starting);
        // This overlay was never opened on a state, so nothing else would destroy it.
        pause->destroy();
    }
}

TEST_F(PauseMenu, SelectionWrapsBothWays) {
    auto pause = open();
    ASSERT_EQ(pause->menuItems.size(), 4u);
    press(FlxKey::UP);
    EXPECT_EQ(pause->selectedItem(), "Exit to menu");
    EXPECT_DOUBLE_EQ(pause->grpMenuShit->members[3]->alpha, 1);
    EXPECT_DOUBLE_EQ(pause->grpMenuShit->members[0]->alpha, 0.6);
    // targetY is the row's distance from the selection: row 0 with row 3 selected gives 0 - 3 =
    // -3.
    EXPECT_DOUBLE_EQ(pause->grpMenuShit->members[0]->targetY, -3);
    press(FlxKey::DOWN);
    EXPECT_EQ(pause->selectedItem(), "Resume");
    press(FlxKey::DOWN);
    EXPECT_EQ(pause->selectedItem(), "Restart Song");
}

TEST_F(PauseMenu, SkipTimeStepsThenRunsWhileHeldAndWraps) {
    PlayState::chartingMode = true;
    music(20);
    auto pause = open();
    select(*pause, "Skip Time");
    EXPECT_DOUBLE_EQ(pause->curTime, 5000);
    EXPECT_EQ(pause->skipTimeText->getText(), "0:05 / 0:20");

    // One second held: 1,000 at the press, then 45 s per second once half a second has passed,
    // past the end back to the start.
    HeadlessInput::keyDown(FlxKey::RIGHT);
    // Eight frames make one second. Four of them come after the half second and add 4 * 45000 *
    // 0.125 = 22500, so 5000 + 1000 + 22500 = 28500, which wraps by 20000 to 8500.
    step(8);
    HeadlessInput::keyUp(FlxKey::RIGHT);
    EXPECT_NEAR(pause->curTime, 5000 + 1000 + 4 * 45000 * FRAME - 20000, 1e-6);
    EXPECT_EQ(pause->skipTimeText->getText(), "0:08 / 0:20");
    // A frame with the key up, so that the hold has ended before the next press.
    step();

    press(FlxKey::LEFT);
    // A short press stays under half a second and moves by a single step: 8500 - 1000.
    EXPECT_NEAR(pause->curTime, 7500, 1e-6);
    pause->curTime = 500;
    press(FlxKey::LEFT); // below zero wraps to the end
    // 500 - 1000 = -500, and adding the length of 20000 gives 19500.
    EXPECT_NEAR(pause->curTime, 19500, 1e-6);

    // The time text shows only while its row is selected.
    EXPECT_TRUE(pause->skipTimeText->visible);
    pause->changeSelection(1);
    step();
    EXPECT_FALSE(pause->skipTimeText->visible);
}

// Compares the two outcomes of "Skip Time": a later time seeks within the running song, while an
// earlier one needs a fresh screen because notes already passed are gone from the lists.
TEST_F(PauseMenu, SkipTimeBackRestartsDirectlyForwardSeeksAndCloses) {
    PlayState::chartingMode = true;
    music(20);
    auto pause = open();
    select(*pause, "Skip Time");
    pause->curTime = 9000;
    press(FlxKey::ENTER);
    step();
    EXPECT_EQ(harness->state()->subState, nullptr) << "a later time resumes the song";
    // Seeking leaves startOnTime alone; only a restart uses it to tell the next screen where to
    // begin.
    EXPECT_DOUBLE_EQ(PlayState::startOnTime, 0);

    pause = open();
    select(*pause, "Skip Time");
    pause->curTime = 2000;
    // Taken before ENTER, since the press may already switch the state.
    FlxState* before = harness->state();
    press(FlxKey::ENTER);
    EXPECT_DOUBLE_EQ(PlayState::startOnTime, 2000);
    EXPECT_TRUE(play->paused);
    EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0);
    step();
    EXPECT_NE(harness->state(), before) << "an earlier time restarts the screen";
    // A wipe would show up as a substate of the new screen.
    EXPECT_EQ(harness->state()->subState, nullptr) << "without the wipe";
}

TEST_F(PauseMenu, DifficultyListReloadsOrGoesBack) {
    // The path comes from the song name in lower case with a dash, plus a suffix for the
    // difficulty. The speed of 3 differs from the playing chart's 1, which shows whether this file
    // was loaded.
    content.write("assets/data/test-song/test-song-hard.json",
                  R"({"song": {"song": "Test Song", "bpm": 150, "speed": 3, "notes": []}})");
    PlayState::storyDifficulty = 1;
    auto pause = open();
    select(*pause, "Change Difficulty");
    press(FlxKey::ENTER);
    EXPECT_EQ(pause->menuItems, (List{"Easy", "Normal", "Hard", "BACK"}));
    // The selection starts over with the new list, so an old index can't point past its end.
    EXPECT_EQ(pause->curSelected, 0);

    select(*pause, "BACK");
    press(FlxKey::ENTER);
    // The original rows are kept in menuItemsOG, so going back restores them without working out
    // the list again.
    EXPECT_EQ(pause->menuItems, pause->menuItemsOG);
    step();
    EXPECT_EQ(harness->state()->subState, pause) << "BACK does nothing else";

    // "Hard" loads its chart; "Easy" has none here, so the chart being played stays.
    struct Case {
        std::string difficulty;
        int index;
        double speed;
    } cases[] = {{"Hard", 2, 3}, {"Easy", 0, 1}};
    for (const Case& c : cases) {
        // Set anew for each case: "Hard" leaves speed 3 behind, and "Easy" could not then be seen
        // to keep the chart being played.
        PlayState::SONG = Dynamic::object({{"song", "Test Song"}, {"speed", 1}});
        PlayState::chartingMode = true;
        PlayState::changedDifficulty = false;
        // The previous choice left its game in the middle of a restart, so each case begins with a
        // new one.
        fresh();
        pause = open();
        select(*pause, "Change Difficulty");
        press(FlxKey::ENTER);
        select(*pause, c.difficulty);
        press(FlxKey::ENTER);
        step();
        EXPECT_EQ(PlayState::storyDifficulty, c.index);
        EXPECT_EQ(PlayState::SONG.get("speed").toFloat(), c.speed);
        EXPECT_TRUE(PlayState::changedDifficulty);
        // Choosing a difficulty also leaves charting mode, which was switched on above to make
        // this visible.
        EXPECT_FALSE(PlayState::chartingMode);
        EXPECT_TRUE(std::dynamic_pointer_cast<CustomFadeTransition>(harness->state()->subState))
            << "the restart wipes";
    }
}

TEST_F(PauseMenu, TogglesRestartAndExit) {
    PlayState::chartingMode = true;
    // The text and its values are set by hand because this screen never runs. Alpha 0.3 and sine 4
    // differ from what the toggle writes, so the reset to 1 and 0 can be seen.
    play->botplayTxt = make<FlxText>();
    play->botplayTxt->visible = false;
    play->botplayTxt->alpha = 0.3;
    play->botplaySine = 4;
    auto pause = open();
    EXPECT_FALSE(pause->practiceText->visible);

    select(*pause, "Toggle Practice Mode");
    press(FlxKey::ENTER);
    EXPECT_TRUE(play->practiceMode);
    EXPECT_TRUE(pause->practiceText->visible);
    EXPECT_TRUE(PlayState::changedDifficulty);

    select(*pause, "Toggle Botplay");
    press(FlxKey::ENTER);
    EXPECT_TRUE(play->cpuControlled);
    EXPECT_TRUE(play->botplayTxt->visible);
    EXPECT_DOUBLE_EQ(play->botplayTxt->alpha, 1);
    EXPECT_DOUBLE_EQ(play->botplaySine, 0);
    // The toggles keep the menu open with the same row selected, so another ENTER switches botplay
    // off again.
    press(FlxKey::ENTER);
    EXPECT_FALSE(play->cpuControlled);
    EXPECT_FALSE(play->botplayTxt->visible);

    // Leaving charting mode restarts the song, and the misses dropping from 4 to 0 show that the
    // counters were cleared on the way.
    PlayState::songMisses = 4;
    select(*pause, "Leave Charting Mode");
    press(FlxKey::ENTER);
    step();
    EXPECT_FALSE(PlayState::chartingMode);
    EXPECT_EQ(PlayState::songMisses, 0);
    EXPECT_TRUE(play->paused);
    EXPECT_TRUE(std::dynamic_pointer_cast<CustomFadeTransition>(harness->state()->subState));

    // The restart above is still wiping, so leaving to the menu is tested in a new game.
    fresh();
    // These statics outlive the song screen. Each gets a value other than its default, so the
    // checks below prove that leaving resets it.
    PlayState::deathCounter = 3;
    PlayState::ratingPercent = 0.5;
    PlayState::seenCutscene = true;
    PlayState::changedDifficulty = true;
    // Without the wipe the switch is done within the few frames stepped here.
    FlxTransitionableState::skipNextTransIn = true;
    pause = open();
    select(*pause, "Exit to menu");
    press(FlxKey::ENTER);
    step();
    EXPECT_EQ(PlayState::deathCounter, 0);
    EXPECT_DOUBLE_EQ(PlayState::ratingPercent, 0);
    EXPECT_FALSE(PlayState::seenCutscene);
    EXPECT_FALSE(PlayState::changedDifficulty);
    EXPECT_EQ(PlayState::isStoryMode, false);
    EXPECT_NE(harness->stateAs<FreeplayState>(), nullptr) << "a free-play song goes back to free play";
}

TEST_F(PauseMenu, PauseMusicByKeyFadesInSlowly) {
    // Encodes a quiet tone as a real Ogg file, because the overlay looks its music up by name in
    // the content folder.
    const auto writeTrack = [&](const std::string& name, double seconds) {
        auto bytes = ogg_fixture::encode(ogg_fixture::sine(seconds, 440, 0.1, 1, 8000), 1, 8000);
        content.write("assets/music/" + name + ".ogg", std::string(bytes.begin(), bytes.end()));
    };
    writeTrack("tea-time", 1);
    writeTrack("breakfast", 2);

    // The song's own name wins over the preference, and "Tea Time" finds tea-time.ogg. An unknown
    // name gives an empty track of length 0, and so does a name with path steps, even though
    // breakfast.ogg exists.
    struct Case {
        std::string songName, preference;
        double length;
    } cases[] = {{"", "Tea Time", 1000},
                 {"breakfast", "Tea Time", 2000},
                 {"", "None Here", 0},
                 {"../music/breakfast", "Tea Time", 0}};
    for (const Case& c : cases) {
        PauseSubState::songName = c.songName;
        ClientPrefs::pauseMusic = c.preference;
        auto pause = make<PauseSubState>(0, 0);
        EXPECT_NEAR(pause->pauseMusic->length(), c.length, 1) << c.songName << "/" << c.preference;
        EXPECT_DOUBLE_EQ(pause->pauseMusic->volume(), 0);
        // Playback may begin anywhere in the first half of the track, so only an upper bound is
        // checked.
        EXPECT_LE(pause->pauseMusic->time(), c.length / 2 + 1);
        pause->destroy();
    }
    ClientPrefs::pauseMusic = "Tea Time";
    PauseSubState::songName = "";

    auto pause = open();
    // A reference of its own, because the overlay drops its pointer when it closes.
    Ref<FlxSound> track = pause->pauseMusic;
    // 200 frames are 25 seconds, and the volume rises by 0.01 a second to 0.25.
    step(8 * 25);
    EXPECT_NEAR(track->volume(), 0.25, 0.002);
    step(8 * 26);
    EXPECT_GE(track->volume(), 0.5);
    // After 51 seconds an unlimited fade would be at 0.51. It stops once it reaches 0.5, so it can
    // overshoot by at most one frame's rise, 0.01 * 0.125 = 0.00125.
    EXPECT_LE(track->volume(), 0.5 + 0.01 * FRAME);

    // Resume closes the overlay and the music goes with it.
    pause->curSelected = 0;
    press(FlxKey::ENTER);
    step();
    EXPECT_EQ(harness->state()->subState, nullptr);
    EXPECT_FALSE(pause->pauseMusic);
}
