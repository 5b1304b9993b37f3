#include "app/ApplicationMain.h"
#include "content/ClientPrefs.h"
#include "app/CustomFadeTransition.h"
#include "app/FPS.h"
#include "app/Main.h"
#include "content/ManifestResources.h"
#include "controls/PlayerSettings.h"
#include "play/PlayState.h"
#include "content/Paths.h"
#include "demo/DemoPack.h"
#include "menus/TitleState.h"
#include "input/HeadlessInput.h"
#include "core/FlxG.h"
#include "graphics/WindowOverlay.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "save/FlxSave.h"

#include <gtest/gtest.h>

TEST(StartupFit, ZoomAndGameSizeForTheWindow) {
    struct Case {
        int w, h;
        double zoom;
        int gameW, gameH;
    };
    for (const Case& c :
         {Case{1280, 720, 1, 1280, 720}, Case{1920, 1080, 1.5, 1280, 720}, Case{1600, 720, 1, 1600, 720},
          Case{1280, 1024, 1, 1280, 1024}, Case{640, 480, 0.5, 1280, 960}}) {
        Main::Fit f = Main::fit(c.w, c.h);
        EXPECT_DOUBLE_EQ(f.zoom, c.zoom) << c.w << "x" << c.h;
        EXPECT_EQ(f.gameWidth, c.gameW) << c.w << "x" << c.h;
        EXPECT_EQ(f.gameHeight, c.gameH) << c.w << "x" << c.h;
    }
}

TEST(StartupConfig, FieldsLandInWindowOrContextOrNowhere) {
    auto plain = ApplicationMain::buildAttributes();
    EXPECT_EQ(plain.window.get("title").toString(), "Velmora: Tessaline");
    EXPECT_EQ(plain.window.get("width").toInt(), 1280);
    EXPECT_TRUE(plain.window.get("resizable").toBool());
    EXPECT_FALSE(plain.context.get("vsync").toBool());
    EXPECT_EQ(plain.context.get("colorDepth").toInt(), 32);

    Dynamic config = Dynamic::object({{"vsync", true}, {"width", 800}, {"noSuchThing", 5}});
    auto a = ApplicationMain::buildAttributes(config);
    EXPECT_TRUE(a.context.get("vsync").toBool());
    EXPECT_FALSE(a.window.has("vsync"));
    EXPECT_EQ(a.window.get("width").toInt(), 800);
    EXPECT_FALSE(a.window.has("noSuchThing"));
    EXPECT_FALSE(a.context.has("noSuchThing"));
    EXPECT_EQ(a.window.size(), plain.window.size());

    ManifestResources::init();
    EXPECT_EQ(ManifestResources::libraryPaths.at("week2"), "./manifest/week2.json");
    ManifestResources::init(Dynamic::object({{"rootPath", "game/"}}));
    EXPECT_EQ(ManifestResources::libraryPaths.at("default"), "game/manifest/default.json");
    EXPECT_EQ(ManifestResources::preloadLibraryNames.size(), 9u);
    ManifestResources::init();
}

// The real start-up path on the headless backend: Main builds the game, the counter and the title
// screen, stepped by a manual clock.
class StartupRun : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::global().setManual(true);
        Window::instance().open(WindowMode::HeadlessNoGL, 1280, 720, "Velmora: Tessaline");
    }
    void TearDown() override {
        Main::shutdown();
        FlxG::save.close();
        FlxSave::forgetStores();
        Window::instance().close();
        Clock::global().setManual(false);
        ClientPrefs::showFPS = true;
        ClientPrefs::framerate = 60;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::global().advance(1000.0 / 60);
            Main::current->game->onEnterFrame();
        }
    }
};

TEST_F(StartupRun, TitleScreenFinishesTheSetUpAndTheCounterFollowsTheSavedPreference) {
    {
        // A player who turned the counter off last time, and asked for 120 frames a second.
        FlxSave save;
        ASSERT_TRUE(save.bind("zardle", "dorrimew"));
        save.data.set("showFPS", false);
        save.data.set("framerate", 120);
        save.flush();
        save.close();
        FlxSave::forgetStores();
    }
    Main& main = Main::main();
    ASSERT_TRUE(main.game);
    ASSERT_TRUE(Main::fpsVar);
    EXPECT_TRUE(Main::fpsVar->visible) << "visible until the title screen loads the preferences";
    EXPECT_DOUBLE_EQ(Main::fpsVar->x, 10);
    EXPECT_DOUBLE_EQ(Main::fpsVar->y, 3);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
    const auto& overlay = WindowOverlay::instance().children();
    EXPECT_NE(std::find(overlay.begin(), overlay.end(), Main::fpsVar), overlay.end());

    main.game->start();
    auto* title = dynamic_cast<TitleState*>(FlxG::state());
    ASSERT_NE(title, nullptr) << "the title screen is the first screen";
    EXPECT_FALSE(Main::fpsVar->visible);
    EXPECT_EQ(FlxG::save.name(), "zardle");
    EXPECT_EQ(FlxG::save.path(), "dorrimew");
    EXPECT_TRUE(PlayerSettings::player1);
    EXPECT_EQ(FlxG::getDrawFramerate(), 120);
    EXPECT_EQ(FlxG::getUpdateFramerate(), 120);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<CustomFadeTransition>(title->subState)) << "wipes in";

    // At 120 updates a second each 1/60 s frame runs one 1/120 s step: 0.7 s of wipe take 84 frames.
    frames(90);
    EXPECT_EQ(title->subState, nullptr) << "the incoming wipe is over";
    EXPECT_GT(Main::fpsVar->currentFPS, 0) << "the counter counts while hidden";
    EXPECT_EQ(FlxG::state(), title);

    // Accept opens the first demo song in free play, after the outgoing wipe.
    ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
    const std::string savedRoot = Paths::root;
    Paths::root = DemoPack::root();
    HeadlessInput::keyDown(13);
    frames(2);
    HeadlessInput::keyUp(13);
    for (int i = 0; i < 200 && !dynamic_cast<PlayState*>(FlxG::state()); ++i) frames(1);
    auto* play = dynamic_cast<PlayState*>(FlxG::state());
    ASSERT_NE(play, nullptr) << "accept on the title screen starts a song";
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::SONG["song"].toString(), "Tutorial");
    PlayState::SONG = Dynamic();
    Paths::root = savedRoot;
}
