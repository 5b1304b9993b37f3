/*
 * Runs the game's life from set-up to teardown, and the step and draw loop between. Each frame
 * turns clock time into zero or more steps, then draws once; a step updates devices, sound,
 * plugins, the state and the cameras in that order. State changes are only queued in
 * requestedState and carried out at the start of a later step, so a state is not torn down in the
 * middle of its own update. Settings are shared with the rest of the engine through FlxG, which
 * start() expects the constructor to have filled.
 */
#include "core/FlxGame.h"

#include "core/FlxG.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/Renderer.h"
#include "graphics/WindowOverlay.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "save/FlxSave.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"
#include "util/FlxRandom.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>

namespace {

// Erasing each entry before inserting the whole group keeps the list free of duplicates when a
// second game is built in the same process. The other entries keep their relative order.
void putFirst(std::vector<FlxUpdatable*>& list, std::initializer_list<FlxUpdatable*> first) {
    for (auto* u : first) list.erase(std::remove(list.begin(), list.end(), u), list.end());
    list.insert(list.begin(), first.begin(), first.end());
}

} // namespace

FlxGame::FlxGame(int gameWidth, int gameHeight, StateFactory initial, int updateFps, int drawFps,
                 bool skipSplash, bool startFullscreen)
    : initialState(std::move(initial)) {
    if (FlxG::game && FlxG::game != this) trace("A second FlxGame replaces the running one.");
    FlxG::game = this;
    Window& window = Window::instance();
    FlxG::width = gameWidth > 0 ? gameWidth : (window.isOpen() ? window.width() : Window::DEFAULT_WIDTH);
    FlxG::height = gameHeight > 0 ? gameHeight : (window.isOpen() ? window.height() : Window::DEFAULT_HEIGHT);
    FlxG::fullscreen = startFullscreen;
    // A new game starts from the hub's defaults.
    FlxG::resetTiming();
    // Leaves a margin of 10 pixels on every side: a 640x480 game gets bounds from (-10, -10) with
    // size 660x500.
    FlxG::worldBounds.set(-10, -10, FlxG::width + 20, FlxG::height + 20);
    updateFramerate = updateFps > 0 ? updateFps : 60;
    drawFramerate = drawFps > 0 ? drawFps : 60;
    stepMS = 1000.0 / updateFramerate;
    // Needs drawFramerate and stepMS, so it comes after both are set.
    updateMaxAccumulation();
    // Starting with one whole step banked makes the first frame update even when no time has
    // passed since start().
    accumulator = stepMS;

    // Devices update first each step, in this order; then the timers, then the tweens.
    // Anything registered earlier (an action manager, a request queue) keeps its place after them.
    putFirst(FlxG::inputs.list, {&FlxG::keys, &FlxG::mouse, &FlxG::gamepads});
    putFirst(FlxG::plugins.list, {&FlxTimer::globalManager(), &FlxTween::globalManager()});
}

FlxGame::FlxGame(int gameWidth, int gameHeight, StateFactory initial, double zoom, int updateFps, int drawFps,
                 bool skipSplash, bool startFullscreen)
    : FlxGame(gameWidth, gameHeight, std::move(initial), updateFps, drawFps, skipSplash, startFullscreen) {
    // The zoom is the window-fit scale the caller worked out. The renderer already scales the game
    // area to the window (letterboxed where the aspect differs), so it is not applied a second time
    // through the cameras: the cameras keep zoom 1 and the game's corners land on the window's.
    gameZoom = zoom > 0 ? zoom : 1;
}

FlxGame::~FlxGame() {
    // The state goes first, while sound, cameras and renderer are still up for its destroy() to
    // use.
    if (state) state->destroy();
    state.reset();
    requestedState.reset();
    // The window callbacks capture this, so they must be cleared before the object is gone. A game
    // that never started installed none and skips the block.
    if (started) {
        Window& window = Window::instance();
        window.onQuit = nullptr;
        window.onFocusLost = nullptr;
        window.onFocusGained = nullptr;
        window.onResize = nullptr;
        // Leave the engine as a fresh game will expect it: no tweens, timers, sounds or GL objects
        // of this one.
        for (auto* plugin : std::vector<FlxUpdatable*>(FlxG::plugins.list)) plugin->onStateSwitch();
        FlxG::sound.destroy(true);
        FlxG::sound.shutdown();
        FlxG::cameras.reset();
        WindowOverlay::instance().clear();
        FlxG::bitmap.clearCache();
        Renderer::instance().shutdown();
    }
    // A newer game may already have taken the global pointer; then it is left alone.
    if (FlxG::game == this) FlxG::game = nullptr;
}

void FlxGame::updateMaxAccumulation() {
    // The cap is two draw frames less 1 ms, but never under one step, or the loop in
    // onEnterFrame() could never reach a step. At 60/60 it is max(32.33, 16.67) = 32.33 ms.
    maxAcc = std::max(2000.0 / drawFramerate - 1, stepMS);
}

void FlxGame::setUpdateFramerate(int fps) {
    if (fps <= 0) return;
    if (fps < drawFramerate)
        trace("FlxG.updateFramerate: the update rate is below the draw rate; frames will repeat.");
    updateFramerate = fps;
    stepMS = 1000.0 / fps;
    // Only raises the cap: at 20 updates a second a step is 50 ms, so a cap of 32.33 becomes 50.
    if (maxAcc < stepMS) maxAcc = stepMS;
}

void FlxGame::setDrawFramerate(int fps) {
    if (fps <= 0) return;
    drawFramerate = fps;
    updateMaxAccumulation();
}

void FlxGame::start() {
    if (started) return;
    started = true;
    Window& window = Window::instance();
    if (!window.isOpen()) window.open(Window::requestedMode(), Window::DEFAULT_WIDTH, Window::DEFAULT_HEIGHT);
    window.onQuit = [this] { exit(0); };
    window.onFocusLost = [this] { onFocusLost(); };
    window.onFocusGained = [this] { onFocus(); };
    window.onResize = [this](int w, int h) { onResize(w, h); };
    if (FlxG::fullscreen) window.setFullscreen(true);
    appliedFullscreen = FlxG::fullscreen;

    Renderer& renderer = Renderer::instance();
    if (!renderer.init(window.hasGL()) && window.hasGL())
        trace("The renderer could not start on GL; drawing nothing.");
    // Runs before the first state is created, so the viewport is already set when create() runs.
    applyWindowSize(window.width(), window.height());
    FlxG::cameras.reset();
    // The global save store is bound before anything reads preferences from it.
    if (!FlxG::save.isBound()) FlxG::save.bind("flixel");
    // The null audio device follows the engine clock, so headless runs stay deterministic.
    FlxG::sound.setTimeSource([] { return Clock::global().nowSeconds(); });
    FlxG::sound.init(window.isHeadless());

    origin = Clock::global().ticks();
    total = 0;
    ticks = 0;
    requestedState = initialState ? initialState() : nullptr;
    if (!requestedState) requestedState = make<FlxState>();
    if (!requestedState->factory) requestedState->factory = initialState;
    // The first state exists before the first frame.
    switchState();
}

void FlxGame::onEnterFrame() {
    if (!started) start();
    if (FlxG::fullscreen != appliedFullscreen) {
        appliedFullscreen = FlxG::fullscreen;
        Window::instance().setFullscreen(appliedFullscreen);
    }
    // The clock is read before the pause check below, so time spent paused is consumed here and
    // not replayed as steps on return.
    ticks = Clock::global().ticks() - origin;
    lastElapsedMs = ticks - total;
    total = ticks;

    if (!focused && FlxG::autoPause) return;
    if (FlxG::fixedTimestep) {
        // A 200 ms stall at 60/60 is cut to 32.33 ms: one step runs and 15.67 ms carry over to the
        // next frame. The game slows down instead of running a burst of steps.
        accumulator = std::min(accumulator + static_cast<double>(lastElapsedMs), maxAcc);
        while (accumulator >= stepMS) {
            step();
            accumulator -= stepMS;
        }
    } else {
        step();
    }
    draw();
}

void FlxGame::step() {
    // resetGame() only queues the fresh state; the switch further down takes it up in this same
    // step if the current state is active.
    if (resetRequested) {
        resetRequested = false;
        resetGame();
    }
    // An inactive or non-existent state halts the whole step, switches included.
    if (!state || !state->active || !state->exists) return;
    if (requestedState && requestedState != state) switchState();

    // With a variable step the cap scales too: 250 ms at time scale 0.5 and maxElapsed 0.1 gives
    // min(0.125, 0.05) = 0.05 s.
    if (FlxG::fixedTimestep)
        FlxG::elapsed = FlxG::timeScale * (stepMS / 1000.0);
    else
        FlxG::elapsed = std::min(FlxG::timeScale * (static_cast<double>(lastElapsedMs) / 1000.0),
                                 FlxG::maxElapsed * FlxG::timeScale);
    double elapsed = FlxG::elapsed;

    FlxG::signals.preUpdate.dispatch();
    // Iterates over a copy, as with the plugins below, so an update may add or remove entries.
    // Changes apply from the next step, and an entry removed during the pass must stay alive until
    // it ends.
    auto inputs = FlxG::inputs.list;
    for (auto* input : inputs) input->update(elapsed);
    FlxG::sound.update(elapsed);
    auto plugins = FlxG::plugins.list;
    for (auto* plugin : plugins) plugin->update(elapsed);
    // This extra reference keeps the state alive through its own update even if the member is
    // reassigned.
    Ref<FlxState> current = state;
    current->tryUpdate(elapsed);
    FlxG::cameras.update(elapsed);
    FlxG::signals.postUpdate.dispatch();
    ++stepCount;
}

void FlxGame::draw() {
    if (!state || !state->visible || !state->exists) return;
    FlxG::signals.preDraw.dispatch();
    Renderer& renderer = Renderer::instance();
    renderer.beginFrame();
    FlxG::cameras.lock();
    Ref<FlxState> current = state;
    current->draw();
    FlxG::cameras.render();
    FlxG::cameras.unlock();
    // Comes after the cameras so that overlay layers land on top of the game picture.
    WindowOverlay::instance().render();
    renderer.endFrame();
    Window::instance().swapBuffers();
    FlxG::signals.postDraw.dispatch();
    ++drawCount;
}

void FlxGame::switchState() {
    // The request is moved out first, so one made by a callback or by create() during the switch
    // survives and is handled in the next step.
    Ref<FlxState> next = std::move(requestedState);
    requestedState = nullptr;
    if (!next) return;
    FlxG::cameras.reset();
    if (FlxG::inputs.resetOnStateSwitch) FlxG::inputs.reset();
    for (auto* input : std::vector<FlxUpdatable*>(FlxG::inputs.list)) input->onStateSwitch();
    FlxG::sound.onStateSwitch();
    for (auto* plugin : std::vector<FlxUpdatable*>(FlxG::plugins.list)) plugin->onStateSwitch();
    FlxG::signals.preStateSwitch.dispatch();
    // The old state is destroyed before clearUnused(), so graphics it let go of can be dropped.
    // The new one becomes current before create(), so code run from there already finds it in
    // place.
    if (state) state->destroy();
    FlxG::bitmap.clearUnused();
    state = next;
    FlxG::signals.preStateCreate.dispatch();
    next->create();
    FlxG::signals.postStateSwitch.dispatch();
}

// Restores settings but keeps the frame rates and game size. The old state stays current until the
// queued one replaces it.
void FlxGame::resetGame() {
    FlxG::signals.preGameReset.dispatch();
    FlxG::autoPause = true;
    FlxG::fixedTimestep = true;
    FlxG::timeScale = 1;
    FlxG::maxElapsed = 0.1;
    FlxG::elapsed = 0;
    FlxG::worldBounds.set(-10, -10, FlxG::width + 20, FlxG::height + 20);
    FlxG::random.resetInitialSeed();
    FlxG::bitmap.clearCache();
    FlxG::inputs.reset();
    FlxG::sound.destroy(true);
    Ref<FlxState> fresh = initialState ? initialState() : make<FlxState>();
    if (fresh && !fresh->factory) fresh->factory = initialState;
    requestedState = fresh;
    FlxG::signals.postGameReset.dispatch();
}

// The flag makes repeated focus events harmless. Signal and state hear of the loss even without
// auto-pause; only sound and input handling depend on it.
void FlxGame::onFocusLost() {
    if (!focused) return;
    focused = false;
    FlxG::signals.focusLost.dispatch();
    if (state) state->onFocusLost();
    if (!FlxG::autoPause) return;
    FlxG::sound.onFocusLost();
    FlxG::inputs.reset();
}

void FlxGame::onFocus() {
    if (focused) return;
    focused = true;
    FlxG::signals.focusGained.dispatch();
    if (state) state->onFocus();
    if (!FlxG::autoPause) return;
    FlxG::sound.onFocusGained();
    FlxG::inputs.reset();
}

void FlxGame::applyWindowSize(int width, int height) {
    Renderer& renderer = Renderer::instance();
    // The letterbox values read next depend on this size, so it must be set first.
    renderer.setWindowSize(width, height);
    Window::instance().setViewport(renderer.letterboxX(), renderer.letterboxY(), renderer.gameScale(),
                                   renderer.gameScale());
    WindowOverlay::instance().windowResized(width, height);
}

void FlxGame::onResize(int width, int height) {
    applyWindowSize(width, height);
    if (state) state->onResize(width, height);
    FlxG::signals.gameResized.dispatch();
}

void FlxGame::exit(int code) {
    // Only raises a flag: run() finishes the current frame, or skips it if the request came while
    // pumping events.
    exitRequested = true;
    exitCode = code;
}

int FlxGame::run() {
    start();
    Clock& clock = Clock::global();
    double deadline = clock.nowMs();
    while (!exitRequested) {
        Window::instance().pumpEvents();
        if (exitRequested) break;
        onEnterFrame();
        int fps = (focused || !FlxG::autoPause) ? drawFramerate : std::max(1, focusLostFramerate);
        // Pacing against a running deadline absorbs small delays: at 60 fps a frame taking 5 ms
        // longer just shortens the sleep by 5 ms. While paused at 10 fps the deadline moves 100
        // ms; the minimum of 1 avoids dividing by zero.
        deadline += 1000.0 / fps;
        double now = clock.nowMs();
        // After a long stall, pace from now instead of racing to catch up.
        if (deadline < now - 250) deadline = now;
        if (deadline > now) clock.sleepMs(deadline - now);
    }
    FlxSave::flushAll();
    return exitCode;
}
