// The game as a new player meets it: the real start-up (Main, the first-start warning, the title),
// the main menu, free play and the first song, drawn through offscreen GL. The song's stage comes
// from the shared library and shows; a restart and a difficulty change each count from zero.
#include "content/Paths.h"
#include "headless/HeadlessSession.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "graphics/BitmapData.h"
#include "graphics/Renderer.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"

#include "support/DemoPack.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

namespace {

int s_isPlay() {
    return dynamic_cast<PlayState*>(FlxG::state()) ? 1 : 0;
}

class PlayerRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
        Paths::root = DemoPack::root();
    }
    void TearDown() override { Paths::root = savedRoot; }

    static void press(HeadlessSession& s, int key) {
        HeadlessInput::keyDown(key);
        s.step(1);
        HeadlessInput::keyUp(key);
        s.step(1);
    }

    template <typename T>
    static T* waitFor(HeadlessSession& s, int frames = 600) {
        s.stepUntil([&] { return s.stateAs<T>() != nullptr; }, frames);
        return s.stateAs<T>();
    }

    // The first note of the player's side still to come.
    static Ref<Note> nextPlayerNote(PlayState& play) {
        Ref<Note> best;
        auto consider = [&](const Ref<Note>& n) {
            if (n && n->mustPress && !n->isSustainNote && !n->wasGoodHit && !n->tooLate &&
                (!best || n->strumTime < best->strumTime))
                best = n;
        };
        for (const Ref<Note>& n : play.notes->members) consider(n);
        for (const Ref<Note>& n : play.unspawnNotes) consider(n);
        return best;
    }

    // Presses the lane of the next player note `lateMs` after its time.
    static void hitNext(HeadlessSession& s, PlayState& play, double lateMs) {
        Ref<Note> note = nextPlayerNote(play);
        ASSERT_TRUE(note);
        const double at = note->strumTime + lateMs;
        ASSERT_TRUE(s.stepUntil([&] { return Conductor::songPosition >= at - 8; }, 60 * 60));
        static const int LANE_KEYS[] = {FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT};
        press(s, LANE_KEYS[note->noteData]);
    }

    // Opens the pause menu and picks the row `down` steps below the first.
    static PauseSubState* pauseAndPick(HeadlessSession& s, int down) {
        press(s, FlxKey::ENTER);
        s.stepUntil([&] { return s.state() && dynamic_cast<PauseSubState*>(s.state()->subState.get()); }, 60);
        auto* pause = dynamic_cast<PauseSubState*>(s.state()->subState.get());
        if (!pause) return nullptr;
        s.step(10);
        for (int i = 0; i < down; ++i) press(s, FlxKey::DOWN);
        press(s, FlxKey::ENTER);
        return pause;
    }

    std::string savedRoot = Paths::root;
};

TEST_F(PlayerRoad, FromTheTitleTheFirstSongShowsItsStageAndEveryAttemptCountsFromZero) {
    TraceCapture traces;
    int playScreens = 0;
    const int counter = FlxG::signals.postStateSwitch.add([&] { playScreens += s_isPlay(); });
    HeadlessSession::Options options;
    options.backend = WindowMode::HEADLESS_GL;
    HeadlessSession s(options);
    if (!Window::instance().hasGL()) GTEST_SKIP() << "no offscreen GL on this machine";

    // A first start shows the warning; ENTER answers it and leads on to the title.
    s.step(60);
    press(s, FlxKey::ENTER);
    auto* title = waitFor<TitleState>(s);
    ASSERT_NE(title, nullptr);
    // ENTER skips the credits, then confirms once the prompt takes it.
    s.step(90);
    press(s, FlxKey::ENTER);
    s.stepUntil([&] { return title->skippedIntro; }, 300);
    s.step(int(3.2 * 60));
    press(s, FlxKey::ENTER);
    ASSERT_NE(waitFor<MainMenuState>(s), nullptr);
    s.step(60);
    press(s, FlxKey::DOWN); // story mode, then free play
    press(s, FlxKey::ENTER);
    ASSERT_NE(waitFor<FreeplayState>(s), nullptr);
    s.step(30);
    traces.lines.clear();
    press(s, FlxKey::ENTER);
    auto* play = waitFor<PlayState>(s);
    ASSERT_NE(play, nullptr) << "ENTER in free play starts the first song";

    // The stock stage's pictures come from the shared library, and none was missing.
    EXPECT_EQ(Paths::currentLevel, "shared");
    bool stageTracked = false;
    for (const auto& [key, graphic] : Paths::currentTrackedAssets)
        stageTracked = stageTracked || (key.find("shared/images/stageback") != std::string::npos && graphic);
    EXPECT_TRUE(stageTracked);
    EXPECT_FALSE(traces.saw("returning null"));
    // The first frame once the incoming wipe has passed: the backdrop (top left, behind the HUD)
    // is the stage wall, not black.
    ASSERT_TRUE(s.stepUntil([&] { return play->subState == nullptr; }, 120));
    Ref<BitmapData> frame = Renderer::instance().readPixels();
    ASSERT_TRUE(frame);
    const std::uint32_t pixel = frame->getPixel32(40, 40);
    EXPECT_NE(pixel & 0xFFFFFF, 0u) << "backdrop pixel " << std::hex << pixel;

    // One "good" in the first attempt, then Restart Song: one "sick" reads as a clean full combo.
    hitNext(s, *play, 70);
    ASSERT_EQ(PlayState::goods, 1);
    ASSERT_NE(pauseAndPick(s, 1), nullptr);
    ASSERT_TRUE(
        s.stepUntil([&] { return playScreens == 2 && s.stateAs<PlayState>()->startedCountdown; }, 600));
    play = s.stateAs<PlayState>();
    hitNext(s, *play, 0);
    s.step(2);
    EXPECT_EQ(PlayState::sicks, 1);
    EXPECT_EQ(play->ratingFC, "SFC");

    // Let notes go by unplayed, then Change Difficulty: the new chart starts with no misses.
    ASSERT_TRUE(s.stepUntil([] { return PlayState::songMisses > 0; }, 60 * 30));
    ASSERT_NE(pauseAndPick(s, 2), nullptr);
    s.step(10);
    press(s, FlxKey::ENTER); // the first difficulty of the list
    ASSERT_TRUE(s.stepUntil([&] { return playScreens == 3; }, 600));
    play = s.stateAs<PlayState>();
    s.step(2);
    ASSERT_TRUE(play->scoreTxt);
    EXPECT_NE(play->scoreTxt->getText().find("Misses: 0"), std::string::npos) << play->scoreTxt->getText();
    FlxG::signals.postStateSwitch.remove(counter);
}

} // namespace
