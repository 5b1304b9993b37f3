/*
 * Checks how screens and overlays turn Conductor::songPosition into steps and beats, and how a
 * screen switch passes through the wipes. The tests write the shared Conductor and ClientPrefs
 * values directly; a harness frame then lets the open screen work out its step and call stepHit
 * and beatHit, which small recording types store. The skip flags decide whether a wipe is shown
 * and are cleared once used. All this is static state shared by the whole process, so the fixture
 * saves or clears it around each test.
 */
#include "app/CustomFadeTransition.h"
#include "app/MusicBeatState.h"
#include "app/MusicBeatSubstate.h"
#include "content/ClientPrefs.h"
#include "play/Conductor.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"

#include "harness/Harness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Records its hooks; the clock is driven by setting Conductor::songPosition before each frame.
struct BeatScreen : MusicBeatState {
    std::vector<int> steps;
    std::vector<int> beats;
    // The base call is what leads to beatHit on multiples of four; without it beats would stay
    // empty.
    void stepHit() override {
        steps.push_back(curStep);
        MusicBeatState::stepHit();
    }
    // Records the step, not the beat number, so 12 in the list means step 12, which is beat 3.
    void beatHit() override { beats.push_back(curStep); }
};

struct BeatOverlay : MusicBeatSubstate {
    std::vector<int> beats;
    void beatHit() override { beats.push_back(curStep); }
};

struct OtherScreen : MusicBeatState {};

class BeatStates : public ::testing::Test {
protected:
    void SetUp() override {
        // The braces fill saved in the order its fields are declared, so a field added or moved
        // there must be matched here.
        saved = {Conductor::songPosition, Conductor::stepCrochet, Conductor::bpmChangeMap,
                 ClientPrefs::noteOffset};
        Conductor::bpmChangeMap.clear();
        Conductor::songPosition = 0;
        // At 150 ms a step, 300 ms is step 2; the expected numbers below rest on this.
        Conductor::stepCrochet = 150;
        ClientPrefs::noteOffset = 0;
        // No wipes: these tests look at the clock alone.
        FlxTransitionableState::skipNextTransOut = true;
    }
    void TearDown() override {
        Conductor::songPosition = saved.position;
        Conductor::stepCrochet = saved.stepCrochet;
        Conductor::bpmChangeMap = saved.map;
        ClientPrefs::noteOffset = saved.noteOffset;
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
        // A wipe cut short by the end of a test may leave its callback behind, which would hold on
        // to a screen and act on a later test's wipe.
        CustomFadeTransition::finishCallback = nullptr;
    }
    struct {
        double position;
        double stepCrochet;
        std::vector<TempoChange> map;
        int noteOffset;
    } saved;
};

} // namespace

TEST_F(BeatStates, ScreenAndOverlayClocksDiffer) {
    struct Case {
        const char* what;
        std::vector<TempoChange> map;
        double position;
        int noteOffset;
        int screenStep;
        int overlayStep;
    };
    // Row one: (300 - 20) / 150 is 1.87, so step 1, while the overlay ignores the offset and gets
    // 2. On the entry the screen starts from 16, and the overlay still counts 1000 / 150 = 6. In
    // the unsorted map both take the last entry, 4 + 400 / 150 = 6, where the one before it would
    // give 8 + 2 = 10.
    const std::vector<Case> cases = {
        {"no tempo changes, note offset only on screens", {}, 300, 20, 1, 2},
        {"no tempo changes, no offset", {}, 450, 0, 3, 3},
        // At exactly an entry's time the screen takes it, the overlay the one before.
        {"position on an entry", {{0, 0, 100}, {16, 1000, 200}}, 1000, 0, 16, 6},
        {"the last matching entry wins", {{0, 0, 100}, {8, 300, 100}, {4, 200, 100}}, 600, 0, 6, 6},
        {"negative position", {}, -300, 0, -2, -2},
    };
    for (const Case& c : cases) {
        Conductor::bpmChangeMap = c.map;
        Conductor::songPosition = c.position;
        ClientPrefs::noteOffset = c.noteOffset;
        EXPECT_EQ(MusicBeatState::stepAtSongPosition(), c.screenStep) << c.what;
        EXPECT_EQ(MusicBeatSubstate::stepAtSongPosition(), c.overlayStep) << c.what;
    }
}

TEST_F(BeatStates, AbsurdTemposGiveFarStepsNotOverflows) {
    constexpr int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    struct Case {
        double stepCrochet, position;
        std::vector<TempoChange> map;
        int step;
    };
    // Casting a double outside the int range is undefined in C++, so steps must be bounded before
    // the cast: 1000 / 1e-300 gives MAX. The entry row adds 300 / 150 = 2 to MAX, so the sum needs
    // the same bound. Not-a-number gives 0.
    const std::vector<Case> cases = {
        {1e-300, 1000, {}, MAX}, // a tempo of 1e300
        {1e-300, -1000, {}, MIN},
        {150, 1e300, {}, MAX},
        {150, 600, {{MAX, 300, 100}}, MAX}, // an entry at the last step, passed
        {std::nan(""), 600, {}, 0},
    };
    ClientPrefs::noteOffset = 0;
    for (const Case& c : cases) {
        Conductor::stepCrochet = c.stepCrochet;
        Conductor::bpmChangeMap = c.map;
        Conductor::songPosition = c.position;
        EXPECT_EQ(MusicBeatState::stepAtSongPosition(), c.step) << c.stepCrochet << " " << c.position;
        EXPECT_EQ(MusicBeatSubstate::stepAtSongPosition(), c.step) << c.stepCrochet << " " << c.position;
    }
}

TEST_F(BeatStates, StepHitOncePerChangedStepAndBeatHitOnMultiplesOfFour) {
    Harness h([] { return make<BeatScreen>(); });
    auto* screen = h.stateAs<BeatScreen>();
    ASSERT_NE(screen, nullptr);
    auto at = [&](int step) {
        Conductor::songPosition = step * Conductor::stepCrochet;
        h.step(1);
    };
    at(-4); // count-in: nothing
    at(0);  // step 0: nothing
    at(7);
    at(7); // unchanged: nothing
    at(9); // a jump: once, for the new step; step 8's beat is not replayed
    at(12);
    at(3); // backward to a positive step also counts
    EXPECT_EQ(screen->steps, (std::vector<int>{7, 9, 12, 3}));
    // Step 8 was jumped over, and 7, 9 and 3 are no multiples of four, so 12 is the one beat.
    // curBeat follows the clock backward: 3 / 4 is 0.
    EXPECT_EQ(screen->beats, (std::vector<int>{12}));
    EXPECT_EQ(screen->curBeat, 0);
}

TEST_F(BeatStates, OverlayCallsBeatHitDirectlyAndScreenWritesFullscreen) {
    Harness h([] { return make<BeatScreen>(); });
    auto overlay = make<BeatOverlay>();
    h.state()->openSubState(overlay);
    FlxG::save.bind("beats", "tests");
    // The repeated 8 checks that a beat is not called twice while the step stands still.
    for (int step : {3, 4, 6, 8, 8}) {
        // The overlay skips entries at exactly the position, so stay just past each step.
        Conductor::songPosition = step * Conductor::stepCrochet + 1;
        h.step(1);
    }
    EXPECT_EQ(overlay->beats, (std::vector<int>{4, 8}));
    EXPECT_EQ(overlay->curBeat, 2);
    ASSERT_TRUE(FlxG::save.data.has("fullscreen"));
    EXPECT_FALSE(FlxG::save.data.get("fullscreen").toBool());
}

TEST_F(BeatStates, SkipFlagsAreConsumedOnce) {
    Harness h([] { return make<BeatScreen>(); });
    h.step(1);
    EXPECT_EQ(h.state()->subState, nullptr) << "entered with skipNextTransOut: no incoming wipe";
    EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);

    FlxTransitionableState::skipNextTransIn = true;
    auto* first = h.state();
    MusicBeatState::switchState(make<OtherScreen>());
    h.step(1);
    EXPECT_NE(h.state(), first) << "switched at once, without a wipe";
    EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
    EXPECT_TRUE(std::dynamic_pointer_cast<CustomFadeTransition>(h.state()->subState))
        << "the next screen wipes in again";

    // Lets the incoming wipe finish, so the subState found after the next switch is the outgoing
    // one.
    h.step(60);
    auto* second = h.state();
    MusicBeatState::switchState(make<BeatScreen>());
    h.step(1);
    EXPECT_EQ(h.state(), second) << "the next switch waits for the wipe";
    auto wipe = std::dynamic_pointer_cast<CustomFadeTransition>(second->subState);
    ASSERT_TRUE(wipe);
    EXPECT_FALSE(wipe->isTransIn);
    h.step(40);
    EXPECT_NE(h.state(), second);
    EXPECT_NE(dynamic_cast<BeatScreen*>(h.state()), nullptr);
}

TEST_F(BeatStates, ResetStateEndsOnAFreshInstanceAfterTheWipe) {
    // Undoes the fixture's skip: the screen enters with a wipe, which the 60 frames below let
    // finish before the reset.
    FlxTransitionableState::skipNextTransOut = false;
    Harness h([] { return make<BeatScreen>(); });
    h.step(60);
    auto* first = h.stateAs<BeatScreen>();
    ASSERT_NE(first, nullptr);
    MusicBeatState::resetState();
    // 0.6 s of wipe is 36 frames; the switch follows on the next step.
    h.step(30);
    EXPECT_EQ(h.state(), first) << "still wiping";
    h.step(10);
    auto* fresh = h.stateAs<BeatScreen>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    std::int64_t switches = 0;
    int id = FlxG::signals.postStateSwitch.add([&] { ++switches; });
    h.step(60);
    FlxG::signals.postStateSwitch.remove(id);
    EXPECT_EQ(switches, 0) << "one reset, not a second one from the old wipe's destroy";
    EXPECT_EQ(h.state(), fresh);
    EXPECT_EQ(MusicBeatState::getState(), fresh);
}
