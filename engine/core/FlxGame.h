#pragma once
// The game object: owns the current state and runs the step/draw loop. Time comes from the engine
// clock (platform/Clock.h): real in a run, manual in tests, where a harness calls onEnterFrame() once
// per frame after advancing the clock.

#include "core/FlxState.h"
#include "core/Ref.h"

#include <cstdint>
#include <functional>

class FlxGame {
public:
    using StateFactory = std::function<Ref<FlxState>()>;

    // Width or height 0 take the window's. skipSplash is accepted for its callers: there is no splash.
    FlxGame(int gameWidth = 0, int gameHeight = 0, StateFactory initialState = nullptr,
            int updateFramerate = 60, int drawFramerate = 60, bool skipSplash = false,
            bool startFullscreen = false);
    // With the window-fit zoom the game's start-up works out (values <= 0 mean 1); kept for zoom(),
    // not applied to the cameras, since the renderer fits the game to the window.
    FlxGame(int gameWidth, int gameHeight, StateFactory initialState, double zoom, int updateFramerate,
            int drawFramerate, bool skipSplash, bool startFullscreen);
    ~FlxGame();
    FlxGame(const FlxGame&) = delete;
    FlxGame& operator=(const FlxGame&) = delete;

    // Whole milliseconds since the game started.
    std::int64_t ticks = 0;
    // Draw rate while the window has no focus and FlxG::autoPause is on (nothing steps or draws).
    int focusLostFramerate = 10;

    // Sets up the hub and creates the first state (before the first frame). Called by run() and by
    // the first onEnterFrame() if not yet done.
    void start();
    // One frame: read the clock, step as the timestep rules say, draw once.
    void onEnterFrame();
    // The window loop: events, frames paced at the draw rate, until the window closes. Returns the
    // exit code.
    int run();
    // Ends run() after the current frame.
    void exit(int code = 0);

    void onFocusLost();
    void onFocus();
    void onResize(int width, int height);
    bool hasFocus() const { return focused; }

    Ref<FlxState> state;
    // Steps run and frames drawn since start (tests and the frame counter read them).
    std::int64_t stepCount = 0;
    std::int64_t drawCount = 0;

    int getUpdateFramerate() const { return updateFramerate; }
    void setUpdateFramerate(int fps);
    int getDrawFramerate() const { return drawFramerate; }
    void setDrawFramerate(int fps);
    double stepMs() const { return stepMS; }
    double zoom() const { return gameZoom; }
    double maxAccumulation() const { return maxAcc; }

private:
    friend struct FlxG;
    void step();
    void draw();
    void switchState();
    void resetGame();
    void updateMaxAccumulation();
    void applyWindowSize(int width, int height);

    StateFactory initialState;
    Ref<FlxState> requestedState;
    bool resetRequested = false;
    bool started = false;
    bool focused = true;
    bool exitRequested = false;
    int exitCode = 0;
    int updateFramerate = 60;
    int drawFramerate = 60;
    double stepMS = 1000.0 / 60;
    double maxAcc = 0;
    double accumulator = 0;
    std::int64_t total = 0;
    std::int64_t origin = 0;
    std::int64_t lastElapsedMs = 0;
    bool appliedFullscreen = false;
    double gameZoom = 1;
};
