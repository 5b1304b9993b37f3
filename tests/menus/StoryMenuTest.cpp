// The story menu over the demo pack (two open weeks, a locked one, and a hidden locked one), its
// menu characters from their files, and the loading screen's countdown.
#include "content/WeekData.h"
#include "menus/LoadingState.h"
#include "menus/MenuCharacter.h"
#include "menus/MenuItem.h"
#include "menus/MultiCallback.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

#include "MenuFixture.h"
#include "harness/Harness.h"
#include "support/ContentTree.h"
#include "support/DemoPack.h"
#include "support/TraceCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Most cases begin through openStory, with the intro already over. The case that has to act during
// the intro builds its own Harness instead.
class StoryMenuTest : public MenuFixture {
protected:
    // The story menu once its intro slide is over.
    static std::unique_ptr<Harness> openStory(std::vector<std::pair<std::string, Dynamic>> save = {}) {
        // The save is written inside the factory, before the state is built, so the state already
        // finds these keys while it is being created. The list is captured by copy, so the factory
        // does not depend on the parameter's lifetime.
        auto h = std::make_unique<Harness>([save] {
            saveBeforeStart(save);
            return make<StoryMenuState>();
        });
        auto* story = h->stateAs<StoryMenuState>();
        // Waits at most 120 frames. A wrong state is only skipped here, because ASSERT macros need
        // a void function; the caller's own ASSERT_NE on the state then reports it.
        if (story) h->stepUntil([&] { return !story->intro; }, 120);
        h->step(45);
        return h;
    }
};

// Keeps the order of the weeks, so a comparison with the result checks their sequence as well as
// which ones are listed.
std::vector<std::string> names(const std::vector<std::shared_ptr<WeekData>>& weeks) {
    std::vector<std::string> out;
    for (const auto& week : weeks) out.push_back(week->fileName);
    return out;
}

} // namespace

TEST_F(StoryMenuTest, LockedWeeksShowAPadlockOrStayHiddenAndRefuseToStart) {
    auto h = openStory();
    auto* story = h->stateAs<StoryMenuState>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(names(story->loadedWeeks), (std::vector<std::string>{"tutorial", "amberweek", "lockedweek"}))
        << "the hidden locked week is not listed";
    EXPECT_EQ(story->grpWeekText->length(), 3);
    // With three weeks listed, one step left from index 0 gives -1, which wraps to 2, the locked
    // week.
    press(*h, FlxKey::LEFT);
    EXPECT_EQ(StoryMenuState::curWeek, 2) << "left on the first week wraps to the last";
    EXPECT_NE(story->lock, nullptr);
    EXPECT_FALSE(story->difficultySelectors->visible);
    // A black tint turns the character into a silhouette. The white expected further down is the
    // neutral tint, which shows the art unchanged.
    EXPECT_EQ(story->grpWeekCharacters->members[0]->color, 0x000000u);
    EXPECT_EQ(PlayState::storyWeek, 2) << "the week's own place in the story list";
    press(*h, FlxKey::ENTER);
    EXPECT_FALSE(story->bfselectmode) << "a locked week does not open the outfit selector";
    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(StoryMenuState::curWeek, 0);
    EXPECT_EQ(story->lock, nullptr);
    EXPECT_EQ(story->grpWeekCharacters->members[0]->color, 0xFFFFFFu);

    // Completing the week before it opens it, and the hidden one appears while locked no more.
    StoryMenuState::weekCompleted = {{"amberweek", true}, {"lockedweek", true}};
    // The completion map is set before the new state is built, and the longer list is checked on
    // that state. The old pointer belongs to the replaced screen, so it has to be fetched again
    // after the steps.
    FlxG::switchState(make<StoryMenuState>());
    h->step(2);
    story = h->stateAs<StoryMenuState>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(names(story->loadedWeeks),
              (std::vector<std::string>{"tutorial", "amberweek", "lockedweek", "hiddenweek"}));
}

TEST_F(StoryMenuTest, DifficultiesPastTheStockThreeFallBackToEasy) {
    auto h = openStory();
    auto* story = h->stateAs<StoryMenuState>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->curDifficulty, 1);
    // Edits the loaded week in memory rather than its file. changeWeek() has to follow, as it
    // carries the string over into CoolUtil::difficulties; the size of 4 confirms that before any
    // key is pressed.
    story->loadedWeeks[0]->difficulties = "Easy,Normal,Hard,Expert";
    story->changeWeek();
    ASSERT_EQ(CoolUtil::difficulties.size(), 4u);
    // From 1, the first UP gives 2 and the second gives 3, "Expert". Index 3 has no label, so
    // curDifficulty falls to 0, while lastDifficultyName still holds the name that was really
    // reached.
    press(*h, FlxKey::UP);
    press(*h, FlxKey::UP);
    EXPECT_EQ(story->curDifficulty, 0) << "the label holds only the stock three";
    EXPECT_EQ(story->sprDifficulty->animation.name(), "easy");
    EXPECT_EQ(StoryMenuState::lastDifficultyName, "Expert");
    // One down from 0 is -1, which wraps to 3 in a list of four, and 3 is again turned into 0. The
    // index therefore looks unmoved although a step was taken.
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(story->curDifficulty, 0) << "down from easy wraps to the fourth, shown as easy";
}

TEST_F(StoryMenuTest, TwoAcceptsStartTheWeekOnNormalWithoutASuffix) {
    auto h = openStory({{"poutfitunlocked", true}});
    auto* story = h->stateAs<StoryMenuState>();
    ASSERT_NE(story, nullptr);
    press(*h, FlxKey::RIGHT); // the three-song week
    ASSERT_EQ(StoryMenuState::curWeek, 1);
    // The first ENTER on an open week only opens the outfit selector; the week starts on a second
    // one given inside it.
    press(*h, FlxKey::ENTER);
    ASSERT_TRUE(story->bfselectmode);
    EXPECT_TRUE(story->charactertext->visible);
    // In the selector, left and right change the outfit; BACK closes it without leaving.
    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(FreeplayState::bfType, 1);
    EXPECT_EQ(story->charactertext->getText(), "Plumber");
    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(story->charactertext->getText(), "???");
    press(*h, FlxKey::ENTER);
    EXPECT_FALSE(story->selectedWeek) << "an outfit not owned starts nothing";
    // Goes back to outfit 1 before closing, so that the later start is made with an owned outfit.
    // The choice outlives the selector: bfType is still 1 at the end of the test.
    press(*h, FlxKey::LEFT);
    press(*h, FlxKey::ESCAPE);
    EXPECT_FALSE(story->bfselectmode);
    EXPECT_EQ(h->stateAs<StoryMenuState>(), story);

    // Any value but zero would do: it lets the later check for 0 prove that starting a week resets
    // the score.
    PlayState::campaignScore = 99;
    press(*h, FlxKey::ENTER);
    press(*h, FlxKey::ENTER);
    EXPECT_TRUE(story->selectedWeek);
    std::vector<std::string> songs;
    // Each entry of the week's song list is itself an array whose first element is the song name.
    // The expected playlist is built from those names, in order.
    const Dynamic& listed = story->loadedWeeks[1]->songs;
    for (int i = 0; i < int(listed.size()); ++i) songs.push_back(listed[i][0].toString());
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(PlayState::storyPlaylist, songs);
    // The chart is already loaded when the accept is handled, well before the switch to PlayState.
    EXPECT_EQ(PlayState::SONG["song"].toString(), songs[0]) << "Normal: the chart without a suffix";
    EXPECT_EQ(PlayState::storyDifficulty, 1);
    EXPECT_EQ(PlayState::campaignScore, 0);
    EXPECT_TRUE(StoryMenuState::notransition);
    EXPECT_EQ(PlayState::storyWeek, 1);
    // The second of the week's characters is the one that answers the accept, by playing its
    // confirm animation.
    const Ref<MenuCharacter> player = story->grpWeekCharacters->members[1];
    EXPECT_EQ(player->animation.name(), "confirm");
    // 0.9 s is 54 frames at 60 per second, just short of the 57 that make 0.95 s, so the story
    // menu must still be the current state.
    h->step(int(0.9 * 60));
    EXPECT_EQ(h->stateAs<StoryMenuState>(), story) << "the switch waits 0.95 s";
    ASSERT_TRUE(h->stepUntil([&] { return h->stateAs<PlayState>() != nullptr; }, 60));
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(FreeplayState::bfType, 1);
}

TEST_F(StoryMenuTest, BackDuringTheIntroLeavesAndAWeekWithoutAChartStartsNothing) {
    {
        // Built without openStory, which would wait the intro out. The enclosing block ends this
        // Harness before the next one is created.
        Harness h([] {
            saveBeforeStart({});
            return make<StoryMenuState>();
        });
        auto* story = h.stateAs<StoryMenuState>();
        ASSERT_NE(story, nullptr);
        ASSERT_TRUE(story->intro);
        press(h, FlxKey::RIGHT);
        EXPECT_EQ(StoryMenuState::curWeek, 0) << "arrows wait for the intro";
        // Unlike the arrows, ESCAPE is taken while the intro still runs.
        press(h, FlxKey::ESCAPE);
        EXPECT_TRUE(story->movedBack);
        ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<MainMenuState>() != nullptr; }, 120));
    }
    auto h = openStory();
    auto* story = h->stateAs<StoryMenuState>();
    ASSERT_NE(story, nullptr);
    // Replaces the first week's songs with one that has no chart, keeping the usual shape of an
    // entry: the name first, then a character and a null.
    story->loadedWeeks[0]->songs = Dynamic::array({Dynamic::array({"No Such Song", "dad", Dynamic()})});
    press(*h, FlxKey::ENTER);
    TraceCapture traces;
    // This is the accept inside the selector, the one that tries to start. The capture is created
    // just before it, so the traced message can only come from this attempt.
    press(*h, FlxKey::ENTER);
    EXPECT_FALSE(story->selectedWeek);
    EXPECT_TRUE(traces.saw("Cannot start the week"));
    // 90 frames are 1.5 s, longer than the 0.95 s a successful start waits, so a switch that was
    // merely delayed would show up here.
    h->step(90);
    EXPECT_EQ(h->stateAs<StoryMenuState>(), story);
}

TEST_F(StoryMenuTest, MenuCharacterFilesThatAreBrokenAreTracedAndFallBack) {
    struct Case {
        const char* name;
        const char* file; // null: no file
        // True when the sprite is expected to come from the default file, bf.json, instead of the
        // file named by the case.
        bool usesDefault;
    };
    // Its values differ from those of the default file written below, so the checks can tell which
    // of the two was used: scale 0.5 against none, position 10, 20 against 1, 2, and a flip and a
    // separate confirm against neither.
    const char* good = R"({"image": "bf", "scale": 0.5, "position": [10, 20], "idle_anim": "idle",)"
                       R"( "confirm_anim": "confirm", "flipX": true})";
    // After the good file, each row breaks one thing: the file is absent, does not parse, lacks a
    // required key or holds a position of the wrong type. The last name climbs out of the
    // character folder and must end at the default too.
    const Case cases[] = {
        {"good", good, false},
        {"missing", nullptr, true},
        {"notjson", "{image: bf", true},
        {"noimage", R"({"position": [0, 0], "idle_anim": "idle"})", true},
        {"noidle", R"({"image": "bf", "position": [0, 0]})", true},
        {"noposition", R"({"image": "bf", "idle_anim": "idle"})", true},
        {"badposition", R"({"image": "bf", "position": "left", "idle_anim": "idle"})", true},
        {"../../escape", nullptr, true},
    };
    ContentTree tree;
    // As a screen entry does: nothing cached from the packs of earlier tests.
    Paths::clearStoredMemory();
    Paths::clearUnusedMemory();
    // The case files name "bf" as their image, so its picture and atlas are copied from the demo
    // pack into this tree. Binary mode keeps the PNG bytes unchanged.
    std::ifstream png(DemoPack::root() + "/assets/images/menucharacters/bf.png", std::ios::binary);
    std::ifstream xml(DemoPack::root() + "/assets/images/menucharacters/bf.xml", std::ios::binary);
    tree.write("assets/images/menucharacters/bf.png", std::string(std::istreambuf_iterator<char>(png), {}));
    tree.write("assets/images/menucharacters/bf.xml", std::string(std::istreambuf_iterator<char>(xml), {}));
    tree.write("assets/images/menucharacters/bf.json",
               R"({"image": "bf", "position": [1, 2], "idle_anim": "idle", "confirm_anim": "idle"})");
    for (const Case& c : cases)
        if (c.file) tree.write(std::string("assets/images/menucharacters/") + c.name + ".json", c.file);

    for (const Case& c : cases) {
        TraceCapture traces;
        // Created after the capture of this round, so what the constructor traces is counted for
        // this case alone.
        MenuCharacter character(100, std::string(c.name));
        // After a fallback the field still holds the requested name, so "missing" stays "missing"
        // though bf is drawn. It does not tell which file was loaded.
        EXPECT_EQ(character.character, std::string(c.name)) << "the name is recorded either way";
        EXPECT_TRUE(character.visible) << c.name;
        EXPECT_TRUE(character.animation.exists("idle")) << c.name;
        if (c.usesDefault) {
            // The default file: no scale key keeps the atlas size, and a confirm like its idle is none.
            EXPECT_DOUBLE_EQ(character.scale.x, 1) << c.name;
            // The offset comes from the file's position: 1 is the first number of [1, 2] in the
            // default file, as 20 below is the second of [10, 20] in the good one.
            EXPECT_DOUBLE_EQ(character.offset.x, 1) << c.name;
            EXPECT_FALSE(character.hasConfirmAnimation) << c.name;
            EXPECT_FALSE(character.flipX) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(character.scale.x, 0.5);
            EXPECT_DOUBLE_EQ(character.offset.y, 20);
            EXPECT_TRUE(character.hasConfirmAnimation);
            EXPECT_TRUE(character.flipX);
        }
        // A trace is required only where a file exists but cannot be used. The rows without a file
        // make no claim about tracing.
        if (c.file && c.usesDefault) {
            EXPECT_TRUE(traces.saw("Menu character")) << c.name;
        }
    }
    // The empty name hides the sprite; a later name shows it again; the same name is not reloaded.
    MenuCharacter character(0, std::string("good"));
    character.changeCharacter(std::string(""));
    EXPECT_FALSE(character.visible);
    EXPECT_FALSE(character.hasConfirmAnimation);
    // No name at all is not the same as an empty one: it selects "bf", while "" hides the sprite.
    character.changeCharacter(std::nullopt);
    EXPECT_EQ(character.character, std::string("bf"));
    EXPECT_TRUE(character.visible);
    // With the default file unusable too, the sprite is hidden.
    tree.write("assets/images/menucharacters/bf.json", "[]");
    // Both steps fail here: "missing" has no file, and the default now parses but is an array, not
    // an object.
    MenuCharacter lost(0, std::string("missing"));
    EXPECT_FALSE(lost.visible);
}

TEST_F(StoryMenuTest, MenuItemsFlashWithAPeriodOfAtLeastOneFrame) {
    // The flash period is set when the item is constructed, so the frame time has to be in place
    // first. The expected values fit a tenth of the frame rate: 60 / 10 = 6, while 2 / 10 = 0.2
    // rounds to 0 and is raised to 1.
    FlxG::elapsed = 0.5; // a frame long enough to round the period to 0
    MenuItem item(0, 0, "tutorial");
    EXPECT_EQ(item.fakeFramerate, 1);
    FlxG::elapsed = 1.0 / 60;
    MenuItem flashing(0, 0, "tutorial");
    EXPECT_EQ(flashing.fakeFramerate, 6);
    flashing.startFlashing();
    std::vector<std::uint32_t> colours;
    // Six updates cover one period of 6. Counting them from 1, updates 1 and 2 stay white, 3 to 5
    // are tinted cyan, and 6 begins the next round in white.
    for (int i = 0; i < 6; ++i) {
        flashing.update(1.0 / 60);
        colours.push_back(flashing.color);
    }
    EXPECT_EQ(colours,
              (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0x33FFFF, 0x33FFFF, 0x33FFFF, 0xFFFFFF}));
}

TEST_F(StoryMenuTest, CallbackCountdownFiresEachIdOnceThenTheFinalCallback) {
    int finals = 0;
    TraceCapture traces;
    MultiCallback countdown([&] { ++finals; }, std::string("load"));
    auto intro = countdown.add("introComplete");
    auto song = countdown.add("song:inst");
    // Each id gets its place in the order of add() as a prefix, so two callbacks added under one
    // name could still be told apart.
    EXPECT_EQ(countdown.getUnfired(), (std::vector<std::string>{"0:introComplete", "1:song:inst"}));
    song();
    // A repeated call must not count down. If it did, the two calls of song would use up both
    // places and run the final callback while intro is still open.
    song();
    EXPECT_TRUE(traces.saw("load: already fired 1:song:inst"));
    EXPECT_EQ(finals, 0);
    EXPECT_EQ(countdown.getFired(), std::vector<std::string>{"1:song:inst"});
    intro();
    EXPECT_EQ(finals, 1);
    // Firing lowers the remaining number, but length() still reports how many callbacks were
    // added.
    EXPECT_EQ(countdown.numRemaining(), 0);
    EXPECT_EQ(countdown.length(), 2);
    EXPECT_TRUE(traces.saw("load: all callbacks fired"));
    intro();
    EXPECT_EQ(finals, 1) << "the final callback runs once";
    std::function<void()> late;
    {
        MultiCallback gone([&] { ++finals; });
        // The callback is kept beyond the life of its MultiCallback, so it must notice that its
        // owner is gone rather than touch it.
        late = gone.add();
    }
    late(); // its countdown is gone: nothing happens
    EXPECT_EQ(finals, 1);
}

TEST_F(StoryMenuTest, TheLoadingScreenWaitsForItsIntroAndAMissingLibraryCountsAsLoaded) {
    TraceCapture traces;
    Harness h([] {
        saveBeforeStart({});
        // The song is a static that the loading screen does not receive as an argument, so it is
        // set before the state is built. The last argument below names a library that does not
        // exist.
        PlayState::SONG = Dynamic::object({{"song", "Tutorial"}, {"needsVoices", true}});
        return make<LoadingState>(make<MainMenuState>(), false, "nowhere");
    });
    // 1.4 s is 84 frames, under the 90 of the minimum time. The missing library has been reported
    // by then, so what still holds the screen is the intro, not the loading.
    h.step(int(1.4 * 60));
    EXPECT_NE(h.stateAs<LoadingState>(), nullptr) << "at least 1.5 s on screen";
    EXPECT_TRUE(traces.saw("Missing library: nowhere"));
    // Were the missing library left uncounted, the countdown would never end and this wait would
    // run out.
    ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<MainMenuState>() != nullptr; }, 120));
}
