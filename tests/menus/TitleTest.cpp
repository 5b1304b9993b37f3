// The title screen and the first-start warning, run headless over the demo pack.
#include "content/ClientPrefs.h"

#include "core/FlxG.h"
#include "core/FlxGroup.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Json.h"

#include "MenuFixture.h"
#include "harness/Harness.h"
#include "support/ContentTree.h"
#include "support/DemoPack.h"
#include "support/TraceCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Adds one static preference, coineffects, to what the fixture looks after, because answering the
// warning with ENTER changes it for the whole process.
class TitleTest : public MenuFixture {
protected:
    void SetUp() override {
        // The base set-up runs first and the value is saved after it; TearDown undoes this in
        // reverse, restoring the value before the base cleans up.
        MenuFixture::SetUp();
        savedCoinEffects = ClientPrefs::coineffects;
    }
    void TearDown() override {
        ClientPrefs::coineffects = savedCoinEffects;
        MenuFixture::TearDown();
    }
    // The music pointer can be null while nothing has been started. The check in front turns that
    // into false instead of a null access.
    static bool musicPlaying() { return FlxG::sound.music && FlxG::sound.music->playing(); }

    bool savedCoinEffects = true;
};

} // namespace

TEST_F(TitleTest, FirstStartWarnsOnceAndOnlyEnterSaves) {
    struct Case {
        std::vector<int> keys; // pressed together
        bool saved;
    };
    // The last row holds both keys down at once and expects nothing to be saved: ESCAPE wins over
    // ENTER.
    for (const Case& c : {Case{{FlxKey::ENTER}, true}, Case{{FlxKey::ESCAPE}, false},
                          Case{{FlxKey::ESCAPE, FlxKey::ENTER}, false}}) {
        // Statics outlive the Harness, and each round ends with leftState true, so they are reset
        // before the next title is built.
        resetMenuStatics();
        ClientPrefs::coineffects = true;
        // This start writes no save first, so the "flashing" key is absent, which is what brings
        // up the warning.
        Harness h([] { return make<TitleState>(); });
        h.step(2);
        ASSERT_NE(h.stateAs<FlashingState>(), nullptr) << "no flashing key: the warning comes first";
        h.step(60);
        EXPECT_FALSE(musicPlaying()) << "the first-run branch starts no music";
        // All keys of a case go down before the single step, so the screen sees them in the same
        // frame. Pressing them one after another would let the first decide alone.
        for (int key : c.keys) HeadlessInput::keyDown(key);
        h.step(1);
        for (int key : c.keys) HeadlessInput::keyUp(key);
        EXPECT_TRUE(FlashingState::leftState);
        EXPECT_EQ(ClientPrefs::coineffects, !c.saved) << "ENTER switches the coin effects off";
        ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<TitleState>() != nullptr; }, 180));
        // What counts is whether the key exists. After ESCAPE it is still missing, so a later
        // start of the program would warn again.
        EXPECT_EQ(FlxG::save.data.has("flashing"), c.saved);
        // Answered in this run: the new title goes on to its art, whatever was saved.
        h.step(90);
        EXPECT_NE(h.stateAs<TitleState>(), nullptr);
        EXPECT_TRUE(musicPlaying());
    }
}

TEST_F(TitleTest, CreditsFollowTheBeatsAndEnterIsTakenOnceAfterTheReveal) {
    Harness h([] {
        saveBeforeStart({{"flashing", true}});
        return make<TitleState>();
    });
    TitleState* title = h.stateAs<TitleState>();
    ASSERT_NE(title, nullptr);
    // The group is tested for null first, since this predicate may run before the intro has
    // created it.
    ASSERT_TRUE(h.stepUntil([&] { return title->textGroup && title->textGroup->length() > 0; }, 600));
    EXPECT_EQ(title->sickBeats, 4) << "the first text comes on the fourth beat";
    ASSERT_TRUE(h.stepUntil([&] { return title->skippedIntro; }, 1200));
    EXPECT_EQ(title->sickBeats, 20) << "the credits end on beat 20";

    // The prompt takes ENTER only when the reveal is over, 3.1 s after the credits.
    h.step(int(3.0 * 60));
    press(h, FlxKey::ENTER);
    EXPECT_FALSE(title->transitioning) << "too early: the reveal is still running";
    h.step(10);
    EXPECT_TRUE(title->canselect);
    TraceCapture traces;
    press(h, FlxKey::ENTER);
    EXPECT_TRUE(title->transitioning);
    // A second ENTER while the switch is pending must not disturb it; the main menu still has to
    // arrive.
    press(h, FlxKey::ENTER);
    ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<MainMenuState>() != nullptr; }, 120));
    // This static outlives the title and marks that it has been left once. The entry below relies
    // on it.
    EXPECT_TRUE(TitleState::closedState);

    // A later entry skips the credits and keeps the music that plays.
    const Ref<FlxSound> music = FlxG::sound.music;
    FlxG::switchState(make<TitleState>());
    h.step(70);
    title = h.stateAs<TitleState>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->skippedIntro);
    EXPECT_EQ(title->sickBeats, 0);
    EXPECT_EQ(FlxG::sound.music, music) << "no music restarted";
}

TEST_F(TitleTest, BrokenLayoutsAreTracedAndReadAsNoKeys) {
    struct Case {
        const char* file; // null: no file
        double bpm;
    };
    // The second value is the tempo expected back. A negative, zero or non-numeric bpm reads as 0,
    // and only a positive number is kept.
    for (const Case& c :
         {Case{nullptr, 0}, Case{"{not json", 0}, Case{"[1, 2]", 0}, Case{"{\"bpm\": -5}", 0},
          Case{"{\"bpm\": \"fast\"}", 0}, Case{"{\"bpm\": 0}", 0}, Case{"{\"bpm\": 120}", 120}}) {
        // Tree and capture are made anew in each round, so neither a layout file nor a trace of
        // one case can reach the next.
        ContentTree tree;
        if (c.file) tree.write("assets/images/gfDanceTitle.json", c.file);
        TraceCapture traces;
        const Dynamic layout = TitleState::readLayout();
        EXPECT_TRUE(layout.isObject()) << (c.file ? c.file : "missing");
        EXPECT_EQ(TitleState::layoutBpm(layout), c.bpm) << (c.file ? c.file : "missing");
        // Only a file that is absent or not a JSON object counts as broken. {"bpm": -5} is
        // readable, so it gives a tempo of 0 without the "Title layout" trace.
        const bool broken = !c.file || c.file[0] != '{' || std::string(c.file) == "{not json";
        EXPECT_EQ(traces.saw("Title layout"), broken) << (c.file ? c.file : "missing");
    }
    // Without beats the credits never run (the music plays all the same), and ENTER still skips to
    // the title art. A background name that would leave the content folders reads as none.
    ContentTree tree;
    // The title's music is copied into the tree, as the checks below expect it to play even with
    // no tempo.
    std::ifstream music(DemoPack::root() + "/assets/music/freakyMenu.ogg", std::ios::binary);
    tree.write("assets/music/freakyMenu.ogg", std::string(std::istreambuf_iterator<char>(music), {}));
    tree.write("assets/images/gfDanceTitle.json", "{\"bpm\": 0, \"backgroundSprite\": \"../../secret\"}");
    Harness h([] {
        saveBeforeStart({{"flashing", true}});
        return make<TitleState>();
    });
    // 400 frames are about 6.7 s, in which a tempo of 120 would have given some 13 beats, so a
    // count of 0 means that the beats are really off.
    h.step(400);
    TitleState* title = h.stateAs<TitleState>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(title->sickBeats, 0);
    press(h, FlxKey::ENTER);
    EXPECT_TRUE(title->skippedIntro);
}

TEST_F(TitleTest, CompletedWeeksAreLoadedOnlyFromAMapOfBools) {
    struct Case {
        Dynamic saved;
        // The last row below shows the rule: one value that is not a bool rejects the whole map,
        // so the valid "tutorial" entry is dropped with it.
        std::map<std::string, bool> loaded;
    };
    const std::vector<Case> cases = {
        {Dynamic::object({{"tutorial", true}, {"amberweek", false}}),
         {{"amberweek", false}, {"tutorial", true}}},
        {Dynamic::array({"tutorial"}), {}},
        {Dynamic("tutorial"), {}},
        {Dynamic::object({{"tutorial", true}, {"amberweek", 1}}), {}},
    };
    for (const Case& c : cases) {
        // The stale entry proves that loading replaces the map: it must vanish after good data and
        // after data that is refused.
        StoryMenuState::weekCompleted = {{"left over", true}};
        const Dynamic saved = c.saved;
        Harness h([saved] {
            saveBeforeStart({{"flashing", true}, {"weekCompleted", saved}});
            return make<TitleState>();
        });
        // Checked without a single step, so the map has to be loaded by the time the Harness is
        // constructed.
        EXPECT_EQ(StoryMenuState::weekCompleted, c.loaded) << Json::stringify(c.saved);
    }
}
