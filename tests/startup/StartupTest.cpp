/*
 * Checks the start-up from its small parts to the whole: fitting the game to a window, building
 * the attribute records, applying command-line arguments to them, and then running the program
 * itself without a visible window. The later tests go through Main, which fills statics such as
 * the save, the preferences and the window, so each run has to undo them for the next test. Time
 * in the fixture's tests comes from a manual clock, so a wipe or a notice lasts a known number of
 * frames.
 */
#include "app/ApplicationMain.h"
#include "app/CustomFadeTransition.h"
#include "app/FPS.h"
#include "app/Main.h"
#include "content/ClientPrefs.h"
#include "content/ManifestResources.h"
#include "controls/PlayerSettings.h"
#include "menus/TitleState.h"
#include "widgets/SaveNotice.h"

#include "core/FlxG.h"
#include "graphics/WindowOverlay.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Window.h"
#include "save/FlxSave.h"
#include "util/Json.h"
#include "util/Trace.h"

#include "support/EarlierSave.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(StartupFit, ZoomAndGameSizeForTheWindow) {
    struct Case {
        int w, h;
        double zoom;
        int gameW, gameH;
    };
    // The zoom is the smaller of w / 1280 and h / 720, and the game size is the window divided by
    // it. For 640 by 480 the ratios are 0.5 and 0.67, so the zoom is 0.5 and the game 1280 by 960:
    // the tighter side keeps its base size and the other one grows.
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

    // One flat config feeds both records: a field goes to the record that already has that name,
    // and a name neither has is dropped.
    Dynamic config = Dynamic::object({{"vsync", true}, {"width", 800}, {"noSuchThing", 5}});
    auto a = ApplicationMain::buildAttributes(config);
    EXPECT_TRUE(a.context.get("vsync").toBool());
    EXPECT_FALSE(a.window.has("vsync"));
    EXPECT_EQ(a.window.get("width").toInt(), 800);
    EXPECT_FALSE(a.window.has("noSuchThing"));
    EXPECT_FALSE(a.context.has("noSuchThing"));
    // Overriding width replaces a value and adds no field, so the record keeps its size.
    EXPECT_EQ(a.window.size(), plain.window.size());

    ManifestResources::init();
    EXPECT_EQ(ManifestResources::libraryPaths.at("week2"), "./manifest/week2.json");
    ManifestResources::init(Dynamic::object({{"rootPath", "game/"}}));
    EXPECT_EQ(ManifestResources::libraryPaths.at("default"), "game/manifest/default.json");
    // Still 9 after a repeated init, so the list is not appended to on each call.
    EXPECT_EQ(ManifestResources::preloadLibraryNames.size(), 9u);
    // The tables are static; this puts the default root back in place of "game/".
    ManifestResources::init();
}

TEST(StartupConfig, CommandLineArgumentsSetWindowAttributesOrAreToldAndIgnored) {
    struct Case {
        std::string arg;
        const char* record; // "window", "context", or null: nothing changes
        const char* name;
        Dynamic value;
        bool told; // a line on standard error
    };
    // An argument splits at its first "=", so the title keeps the second one: "A b=c". A known
    // name with a bad value is reported and keeps its default, and a number must be whole to its
    // last character: "80px" is refused, not read as 80. An unknown name, an empty name or a "--"
    // switch passes in silence.
    const std::vector<Case> cases = {
        {"width=1920", "window", "width", 1920, false},
        {"fullscreen=true", "window", "fullscreen", true, false},
        {"resizable=0", "window", "resizable", false, false},
        {"x=-40", "window", "x", -40, false},
        {"title=A b=c", "window", "title", "A b=c", false},
        {"vsync=true", "context", "vsync", true, false},
        {"background=0x102030", "context", "background", 0x102030, false},
        {"--headless", nullptr, nullptr, Dynamic(), false},
        {"noSuchThing=3", nullptr, nullptr, Dynamic(), false},
        {"=5", nullptr, nullptr, Dynamic(), false},
        {"height=abc", "window", "height", 720, true},
        {"height=0", "window", "height", 720, true},
        {"width=80px", "window", "width", 1280, true},
        {"borderless=yes", "window", "borderless", false, true},
        {"y=1.5", "window", "y", Dynamic(), true},
        {"parameters=1", "window", "parameters", Dynamic::object(), true},
    };
    for (const Case& c : cases) {
        auto attributes = ApplicationMain::buildAttributes();
        // A second untouched build, to compare with when the argument must change nothing.
        const auto plain = ApplicationMain::buildAttributes();
        testing::internal::CaptureStderr();
        ApplicationMain::applyArguments(attributes, {c.arg});
        std::string err = testing::internal::GetCapturedStderr();
        if (c.told) {
            // The message has to quote the whole argument as it was typed, and take exactly one
            // line.
            EXPECT_NE(err.find("\"" + c.arg + "\""), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, "") << c.arg;
        }
        if (!c.record) {
            // Comparing the records as JSON text also catches a stray field that the argument
            // might have added.
            EXPECT_EQ(Json::stringify(attributes.window), Json::stringify(plain.window)) << c.arg;
            EXPECT_EQ(Json::stringify(attributes.context), Json::stringify(plain.context)) << c.arg;
            // Leaves before the lookup below, which would build a string from the null record
            // name.
            continue;
        }
        const Dynamic& record = std::string(c.record) == "window" ? attributes.window : attributes.context;
        EXPECT_EQ(Json::stringify(record.get(c.name)), Json::stringify(c.value)) << c.arg;
    }

    auto attributes = ApplicationMain::buildAttributes();
    ApplicationMain::applyArguments(
        attributes, {"width=800", "height=600", "x=5", "vsync=true", "borderless=1", "stencil=false"});
    // Turns the loose records into the typed struct the window is opened with. Fields no argument
    // named, such as resizable and the depth buffer, keep their defaults, and an unset y becomes
    // an empty optional rather than 0.
    WindowAttributes w = ApplicationMain::windowAttributes(attributes);
    EXPECT_EQ(w.width, 800);
    EXPECT_EQ(w.height, 600);
    EXPECT_EQ(w.x, 5);
    EXPECT_FALSE(w.y.has_value()) << "the system places it";
    EXPECT_TRUE(w.vsync);
    EXPECT_TRUE(w.borderless);
    EXPECT_TRUE(w.resizable);
    EXPECT_TRUE(w.depthBuffer);
    EXPECT_FALSE(w.stencilBuffer);
    EXPECT_EQ(w.title, "Velmora: Tessaline");
}

TEST(StartupConfig, TheCommandLineSizesTheWindowTheGameFits) {
    // The program as started from a shell: headless, one frame, a window of 800 by 600.
    char prog[] = "velmora", headless[] = "--headless", once[] = "--exit-after-first-frame",
         width[] = "width=800", height[] = "height=600";
    // The arguments are writable arrays because argv holds plain char pointers. The closing null
    // is not part of the count of 5 passed below.
    char* argv[] = {prog, headless, once, width, height, nullptr};
    // Copies of the save's static names, put back after the run so that later tests use the same
    // ones as before.
    const std::string company = FlxSave::company, file = FlxSave::file;
    CommandLine::set(5, argv);
    EXPECT_EQ(ApplicationMain::create(), 0);
    // Empties the stored command line, so these arguments do not reach a later start in the same
    // process.
    CommandLine::set(0, nullptr);
    FlxG::save.close();
    FlxSave::forgetStores();
    FlxSave::company = company;
    FlxSave::file = file;
    // 800 by 600 fits 1280 by 720 at zoom 0.625, which heightens the game to 960.
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 960);
    EXPECT_FALSE(Window::instance().isOpen());
    // The game size is static too; back to the base size for tests that expect it.
    FlxG::width = 1280;
    FlxG::height = 720;
}

// The real start-up path on the headless backend: Main builds the game, the counter and the title
// screen, stepped by a manual clock.
class StartupRun : public ::testing::Test {
protected:
    // With the manual clock, time moves when frames() advances it and not with the speed of the
    // machine.
    void SetUp() override {
        Clock::global().setManual(true);
        Window::instance().open(WindowMode::HEADLESS_NO_GL, 1280, 720, "Velmora: Tessaline");
    }
    // The game is shut down first, while the save and the window it uses are still open. The
    // preferences are reset because the title screen loads saved values into these statics, such
    // as a frame rate of 120.
    void TearDown() override {
        Main::shutdown();
        FlxG::save.close();
        FlxSave::forgetStores();
        Window::instance().close();
        Clock::global().setManual(false);
        ClientPrefs::showFPS = true;
        ClientPrefs::framerate = 60;
    }
    // Needs Main::main() to have run, since it goes through Main::current. The clock advances
    // before the frame, so each frame sees 1/60 s of elapsed time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::global().advance(1000.0 / 60);
            Main::current->game->onEnterFrame();
        }
    }
};

TEST_F(StartupRun, TitleScreenFinishesTheSetUpAndTheCounterFollowsTheSavedPreference) {
    // A player who turned the counter off last time, and asked for 120 frames a second; not a first
    // start, so no warning screen.
    ASSERT_TRUE(writeEarlierSave({{"showFPS", false}, {"framerate", 120}, {"flashing", true}}));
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

    // Builds the title screen, which loads the preferences: the counter is hidden and both frame
    // rates become 120 during this call, before any frame has run.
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
    // 91 frames have run by now, a few more than the 84 the wipe takes.
    EXPECT_EQ(title->subState, nullptr) << "the incoming wipe is over";
    EXPECT_GT(Main::fpsVar->currentFPS, 0) << "the counter counts while hidden";
    EXPECT_EQ(FlxG::state(), title);
}

TEST_F(StartupRun, ADamagedSaveIsToldOnTheFirstScreen) {
    std::filesystem::path file;
    {
        FlxSave save;
        ASSERT_TRUE(save.bind("zardle", "dorrimew"));
        // The first flush writes only "flashing"; the second turns that file into the backup. The
        // backup therefore has the answer that keeps the warning screen away, but not
        // "downScroll".
        save.data.set("flashing", true);
        save.flush();
        save.data.set("downScroll", true);
        save.flush(); // the first file is now the backup
        file = save.filePath();
        save.close();
        // Drops the stores held in memory, so the start below has to read the files from disk.
        FlxSave::forgetStores();
    }
    { std::ofstream(file, std::ios::trunc) << "{\"flashing\": tr"; } // cut off mid-write by another tool
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    Main::main().game->start();
    // The sink writes to the local vector by reference, so it is removed as soon as the start is
    // over.
    Trace::setSink({});
    ASSERT_NE(dynamic_cast<TitleState*>(FlxG::state()), nullptr) << "the backup was loaded";

    // Holding a reference keeps the notice alive after it leaves the screen, so the last check can
    // still look for the same object.
    Ref<FlxText> notice = SaveNotice::current();
    ASSERT_TRUE(notice);
    const std::string text = notice->getText();
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    EXPECT_NE(text.find(file.string() + ".corrupt"), std::string::npos) << "where the damaged file is kept";
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    // Refers to the live list of children, so the search at the end sees the removal without
    // fetching the list again.
    const auto& overlay = WindowOverlay::instance().children();
    EXPECT_NE(std::find(overlay.begin(), overlay.end(), notice), overlay.end());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Told the player") != std::string::npos;
    }));

    frames(60);
    EXPECT_TRUE(SaveNotice::current()) << "up for a while";
    // Counted in game time: at a saved rate above 60 the steps are shorter than the frames.
    for (int i = 0; i < 3 * 60 * int(SaveNotice::SHOW_SECONDS) && SaveNotice::current(); ++i) frames(1);
    // The loop ends early once the notice has gone. Its limit is 180 frames for each second of
    // showing; at 120 updates a second, where a frame brings 1/120 s of game time, 120 are enough.
    EXPECT_FALSE(SaveNotice::current()) << "it goes by itself";
    EXPECT_EQ(std::find(overlay.begin(), overlay.end(), notice), overlay.end());
}
