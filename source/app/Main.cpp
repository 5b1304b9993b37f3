/*
 * Builds and tears down the one Main and the game it owns. main() drops an earlier instance,
 * publishes the new one through `current` and lets init() hand the window size to setupGame(),
 * which fits the game, installs the hooks, creates the game and adds the counter to the overlay.
 * The destructor removes the counter and the hooks before it frees the game.
 */
#include "app/Main.h"

#include "app/FPS.h"
#include "content/ClientPrefs.h"
#include "menus/TitleState.h"

#include "core/FlxG.h"
#include "graphics/FlxGraphic.h"
#include "graphics/WindowOverlay.h"
#include "platform/FileDialog.h"
#include "platform/Window.h"
#include "ui/PathPrompt.h"

#include <cmath>

Ref<FPS> Main::fpsVar;
Main* Main::current = nullptr;

namespace {
std::unique_ptr<Main> theMain;
}

Main::Main() : initialState([] { return make<TitleState>(); }) {}

Main::~Main() {
    if (fpsVar) {
        WindowOverlay::instance().remove(fpsVar);
        fpsVar->destroy();
        fpsVar = nullptr;
    }
    ClientPrefs::setCounterVisible = nullptr;
    FileDialog::setPrompt(nullptr);
    game.reset();
    if (current == this) current = nullptr;
}

// For a 1920x1200 stage and a 1280x720 game the ratios are 1.5 and about 1.67; zoom 1.5 wins and
// the game becomes 1280x800. Rounding up keeps the scaled game from falling short of the stage.
Main::Fit Main::fit(int stageWidth, int stageHeight, int gameWidth, int gameHeight) {
    double ratioX = static_cast<double>(stageWidth) / gameWidth;
    double ratioY = static_cast<double>(stageHeight) / gameHeight;
    double zoom = std::min(ratioX, ratioY);
    return {zoom, static_cast<int>(std::ceil(stageWidth / zoom)),
            static_cast<int>(std::ceil(stageHeight / zoom))};
}

void Main::init() {
    Window& window = Window::instance();
    int width = window.isOpen() ? window.width() : Window::DEFAULT_WIDTH;
    int height = window.isOpen() ? window.height() : Window::DEFAULT_HEIGHT;
    setupGame(width, height);
}

void Main::setupGame(int stageWidth, int stageHeight) {
    // A zoom set beforehand skips the fit, and so does an empty stage, which would otherwise lead
    // to a division by zero.
    if (zoom == -1 && stageWidth > 0 && stageHeight > 0) {
        Fit f = fit(stageWidth, stageHeight, gameWidth, gameHeight);
        zoom = f.zoom;
        gameWidth = f.gameWidth;
        gameHeight = f.gameHeight;
    }
    initialState = [] { return make<TitleState>(); };

    ClientPrefs::loadDefaultKeys();
    // Without zenity or kdialog, file dialogs open the game's own path prompt.
    PathPrompt::install();
    // The game's own cache clearing decides what is freed.
    FlxGraphic::defaultPersist = true;

    game = std::make_unique<FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate,
                                     skipSplash, startFullscreen);

    fpsVar = make<FPS>(10, 3, 0xFFFFFF);
    WindowOverlay::instance().add(fpsVar);
    fpsVar->listenFrames();
    ClientPrefs::setCounterVisible = [](bool visible) {
        if (fpsVar) fpsVar->visible = visible;
    };
    if (fpsVar) fpsVar->visible = ClientPrefs::showFPS;
}

Main& Main::main() {
    // The old Main must be gone first: its destructor clears the shared counter and hooks, and
    // would take the new ones with it.
    shutdown();
    theMain = std::make_unique<Main>();
    current = theMain.get();
    theMain->init();
    return *theMain;
}

void Main::shutdown() {
    theMain.reset();
}
