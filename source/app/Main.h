#pragma once
// The root of the program once the window exists: fits the game into the window, loads the default
// key map, makes loaded graphics persist, creates the game object with the title screen first and
// puts the frame-rate counter above it.

#include "core/FlxGame.h"
#include "core/Ref.h"

#include <memory>

class FPS;

class Main {
public:
    Main();
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    int gameWidth = 1280;
    int gameHeight = 720;
    FlxGame::StateFactory initialState;
    // -1: setupGame computes the zoom that fits the window.
    double zoom = -1;
    int framerate = 60;
    bool skipSplash = true;
    bool startFullscreen = false;

    // The counter, once setupGame has made it.
    static Ref<FPS> fpsVar;
    // The one Main the program runs (null before main()).
    static Main* current;

    std::unique_ptr<FlxGame> game;

    // Builds the game for a stage (window) of the given size in window pixels.
    void setupGame(int stageWidth, int stageHeight);
    // The window's size, then setupGame.
    void init();

    // Makes the program's Main (replacing an earlier one) and sets it up on the open window.
    static Main& main();
    // Ends the program's Main and its game (tests, and the end of the run).
    static void shutdown();

    // The zoom that fits gameWidth x gameHeight into the stage, and the game size it gives: the
    // smaller ratio wins and the other side grows instead of letterboxing.
    struct Fit {
        double zoom;
        int gameWidth;
        int gameHeight;
    };
    static Fit fit(int stageWidth, int stageHeight, int gameWidth = 1280, int gameHeight = 720);
};
