// The road a player takes from the start of the game: Main builds the title screen, and scripted key
// presses go title -> main menu -> free play -> "Tutorial" -> the play screen, and the same through
// the story menu's first week; the second week opens with its chapter card and cutscene.
#include "app/FPS.h"
#include "app/Main.h"
#include "content/ClientPrefs.h"
#include "dialogue/DialogueBox.h"
#include "menus/ControlsSubState.h"
#include "menus/GameplayChangersSubstate.h"
#include "menus/GameplaySettingsSubState.h"
#include "menus/GraphicsSettingsSubState.h"
#include "menus/LanguageSubState.h"
#include "menus/NoteOffsetState.h"
#include "menus/NotesSubState.h"
#include "menus/OptionsState.h"
#include "menus/VisualsUISubState.h"

#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "display/FlxTypeText.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "save/FlxSave.h"

#include "MenuFixture.h"
#include "support/DemoPack.h"
#include "support/EarlierSave.h"
#include "support/TraceCapture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class MenuRoad : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Clock::global().setManual(true);
        Window::instance().open(WindowMode::HEADLESS_NO_GL, 1280, 720, "Velmora: Tessaline");
        // A player who answered the first-start warning before.
        FlxSave save;
        ASSERT_TRUE(save.bind("zardle", "dorrimew"));
        save.erase();
        save.data.set("flashing", true);
        save.flush();
        save.close();
        FlxSave::forgetStores();
    }
    void TearDown() override {
        Main::shutdown();
        FlxG::save.erase();
        FlxG::save.close();
        FlxSave::forgetStores();
        Window::instance().close();
        Clock::global().setManual(false);
        ClientPrefs::showFPS = true;
        MenuFixture::TearDown();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::global().advance(1000.0 / 60);
            Main::current->game->onEnterFrame();
        }
    }
    template <typename T>
    static T* screen() {
        return dynamic_cast<T*>(FlxG::state());
    }
    static bool until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    static void pressKey(int key) {
        HeadlessInput::keyDown(key);
        frames(1);
        HeadlessInput::keyUp(key);
        frames(1);
    }
    // From the start of the game to the main menu, as a player: ENTER skips the credits, ENTER
    // again once the prompt takes it.
    static void toMainMenu() {
        Main::main().game->start();
        ASSERT_NE(screen<TitleState>(), nullptr);
        frames(70); // the title art comes one second after entry
        pressKey(FlxKey::ENTER);
        TitleState* title = screen<TitleState>();
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->skippedIntro);
        ASSERT_TRUE(until([&] { return screen<TitleState>() && screen<TitleState>()->canselect; }, 240));
        pressKey(FlxKey::ENTER);
        ASSERT_TRUE(until([] { return screen<MainMenuState>() != nullptr; }, 180));
        // The entries slide in on the first visit; the selection moves once the first one is in.
        ASSERT_TRUE(until([] { return MainMenuState::finishedFunnyMove; }, 120));
    }

    // The lines just before each failed image lookup (Paths names the key first).
    static std::string missingImages(const TraceCapture& traces) {
        std::string out;
        for (size_t i = 0; i < traces.lines.size(); ++i)
            if (traces.lines[i].find("oh no its returning null") != std::string::npos)
                out += (i > 0 ? traces.lines[i - 1] : std::string()) + " / " + traces.lines[i] + "\n";
        return out;
    }
};

} // namespace

TEST_F(MenuRoad, TitleToFreePlayToTheFirstSong) {
    TraceCapture traces;
    toMainMenu();
    pressKey(FlxKey::DOWN);
    EXPECT_EQ(screen<MainMenuState>()->curSelected, 1);
    pressKey(FlxKey::ENTER);
    ASSERT_TRUE(until([] { return screen<FreeplayState>() != nullptr; }, 240));
    FreeplayState* freeplay = screen<FreeplayState>();
    ASSERT_FALSE(freeplay->songs.empty());
    EXPECT_EQ(freeplay->songs[0].songName, "Tutorial");
    frames(50); // the incoming wipe
    pressKey(FlxKey::ENTER);
    ASSERT_TRUE(until([] { return screen<PlayState>() != nullptr; }, 120));
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::SONG["song"].toString(), "Tutorial");
    EXPECT_EQ(Paths::currentLevel, "shared");
    EXPECT_EQ(missingImages(traces), "") << "images the menus ask for are missing";
}

TEST_F(MenuRoad, TitleToTheStoryMenusFirstWeek) {
    TraceCapture traces;
    toMainMenu();
    pressKey(FlxKey::ENTER); // "story mode" is the first entry
    ASSERT_TRUE(until([] { return screen<StoryMenuState>() != nullptr; }, 240));
    StoryMenuState* story = screen<StoryMenuState>();
    ASSERT_TRUE(until([&] { return !story->intro; }, 120));
    frames(10);
    pressKey(FlxKey::ENTER); // opens the outfit selector
    EXPECT_TRUE(story->bfselectmode);
    pressKey(FlxKey::ENTER); // starts the week
    EXPECT_TRUE(story->selectedWeek);
    ASSERT_TRUE(until([] { return screen<PlayState>() != nullptr; }, 180));
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{"Tutorial"});
    EXPECT_EQ(PlayState::SONG["song"].toString(), "Tutorial");
    EXPECT_EQ(Paths::currentLevel, "shared");
    EXPECT_EQ(missingImages(traces), "") << "images the menus ask for are missing";
}

TEST_F(MenuRoad, TheSecondWeekOpensWithTheChapterCardAndItsCutscene) {
    PlayState::seenCutscene = false; // as in a fresh game: an earlier test may have entered a week
    toMainMenu();
    pressKey(FlxKey::ENTER);
    ASSERT_TRUE(until([] { return screen<StoryMenuState>() != nullptr; }, 240));
    StoryMenuState* story = screen<StoryMenuState>();
    ASSERT_TRUE(until([&] { return !story->intro; }, 120));
    frames(10);
    pressKey(FlxKey::RIGHT); // the demo week after the tutorial
    pressKey(FlxKey::ENTER);
    pressKey(FlxKey::ENTER);
    ASSERT_TRUE(until([] { return screen<PlayState>() != nullptr; }, 180));
    EXPECT_EQ(PlayState::SONG["song"].toString(), "Tamblewick Battle");
    PlayState* play = screen<PlayState>();
    auto cardShown = [play] {
        for (const Ref<FlxBasic>& m : play->members)
            if (auto s = std::dynamic_pointer_cast<FlxSprite>(m); s && s->animation.name() == "loadout")
                return true;
        return false;
    };
    EXPECT_TRUE(until(cardShown, 30)) << "the chapter card";
    ASSERT_TRUE(until([play] { return play->doof->dialogueStarted; }, 180)) << "the cutscene box opens";
    EXPECT_EQ(play->doof->swagDialogue->finalText(), "The tide is out on the amber shore.");
    EXPECT_FALSE(play->startedCountdown);
    pressKey(FlxKey::SPACE);
    ASSERT_TRUE(until([play] { return play->startedCountdown; }, 180)) << "skipped, the song counts in";
}

TEST_F(MenuRoad, SettingsOpensEveryOptionsEntryAndFreePlayTheModifiers) {
    TraceCapture traces;
    toMainMenu();
    for (int i = 0; i < 3; ++i) pressKey(FlxKey::DOWN);
    EXPECT_EQ(screen<MainMenuState>()->optionShit[size_t(screen<MainMenuState>()->curSelected)], "settings");
    pressKey(FlxKey::ENTER);
    ASSERT_TRUE(until([] { return screen<OptionsState>() != nullptr; }, 240));
    OptionsState* options = screen<OptionsState>();
    frames(50);
    EXPECT_EQ(OptionsState::curSelected, 0);

    // Each overlay entry opens its page, which BACK closes again.
    const std::vector<std::pair<int, std::function<bool(FlxSubState*)>>> pages = {
        {0, [](FlxSubState* s) { return dynamic_cast<NotesSubState*>(s) != nullptr; }},
        {1, [](FlxSubState* s) { return dynamic_cast<ControlsSubState*>(s) != nullptr; }},
        {3, [](FlxSubState* s) { return dynamic_cast<GraphicsSettingsSubState*>(s) != nullptr; }},
        {4, [](FlxSubState* s) { return dynamic_cast<VisualsUISubState*>(s) != nullptr; }},
        {5, [](FlxSubState* s) { return dynamic_cast<LanguageSubState*>(s) != nullptr; }},
        {6, [](FlxSubState* s) { return dynamic_cast<GameplaySettingsSubState*>(s) != nullptr; }},
    };
    for (const auto& [entry, isPage] : pages) {
        while (OptionsState::curSelected != entry) pressKey(FlxKey::DOWN);
        pressKey(FlxKey::ENTER);
        EXPECT_TRUE(isPage(options->subState.get())) << options->options[size_t(entry)];
        frames(6);
        pressKey(FlxKey::ESCAPE);
        frames(1);
        EXPECT_EQ(options->subState, nullptr) << options->options[size_t(entry)];
    }

    // The frame counter answers its row at once.
    while (OptionsState::curSelected != 4) pressKey(FlxKey::DOWN);
    pressKey(FlxKey::ENTER);
    frames(6);
    auto* visuals = dynamic_cast<VisualsUISubState*>(options->subState.get());
    ASSERT_NE(visuals, nullptr);
    while (visuals->curOption->name != "FPS Counter") pressKey(FlxKey::DOWN);
    ASSERT_NE(Main::fpsVar, nullptr);
    pressKey(FlxKey::ENTER);
    EXPECT_FALSE(ClientPrefs::showFPS);
    EXPECT_FALSE(Main::fpsVar->visible);
    pressKey(FlxKey::ESCAPE);
    frames(1);

    // The calibration screen is a screen of its own and comes back to a new menu on the same entry.
    while (OptionsState::curSelected != 2) pressKey(FlxKey::UP);
    pressKey(FlxKey::ENTER);
    ASSERT_TRUE(until([] { return screen<NoteOffsetState>() != nullptr; }, 120));
    EXPECT_EQ(Paths::currentLevel, "shared");
    frames(60);
    pressKey(FlxKey::ESCAPE);
    ASSERT_TRUE(until([] { return screen<OptionsState>() != nullptr; }, 120));
    EXPECT_EQ(OptionsState::curSelected, 2);
    frames(50);
    pressKey(FlxKey::ESCAPE);
    ASSERT_TRUE(until([] { return screen<MainMenuState>() != nullptr; }, 120));
    ASSERT_TRUE(until([] { return MainMenuState::finishedFunnyMove; }, 120));

    // Free play's CONTROL opens the modifiers; the last row is Botplay.
    while (screen<MainMenuState>()->curSelected != 1) pressKey(FlxKey::UP);
    pressKey(FlxKey::ENTER);
    ASSERT_TRUE(until([] { return screen<FreeplayState>() != nullptr; }, 240));
    frames(50);
    pressKey(FlxKey::CONTROL);
    auto* modifiers = dynamic_cast<GameplayChangersSubstate*>(screen<FreeplayState>()->subState.get());
    ASSERT_NE(modifiers, nullptr);
    frames(6);
    pressKey(FlxKey::UP);
    EXPECT_EQ(modifiers->curOption->name, "Botplay");
    pressKey(FlxKey::ENTER);
    EXPECT_TRUE(ClientPrefs::gameplaySettings["botplay"].toBool());
    pressKey(FlxKey::ESCAPE);
    frames(1);
    EXPECT_EQ(screen<FreeplayState>()->subState, nullptr);
    EXPECT_TRUE(FlxG::save.data["gameplaySettings"]["botplay"].toBool()) << "saved on leaving";
    EXPECT_EQ(missingImages(traces), "") << "images the options ask for are missing";
}

TEST_F(MenuRoad, TheTitleReadsBackTheLanguageTheOptionsStored) {
    ASSERT_TRUE(writeEarlierSave({{"idioma", "espanol"}}));
    Main::main().game->start();
    ASSERT_NE(screen<TitleState>(), nullptr);
    EXPECT_EQ(ClientPrefs::idioma, "Espanol");
}
