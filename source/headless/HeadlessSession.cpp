/*
 * Sets up process-wide state (environment, clock, scripted input, window) around one game, drives
 * it frame by frame, and puts that state back at the end. Both constructors choose the data folder
 * first, then open the window, then start the game. The frame counter ties queued actions to
 * scripted input. Because the state is shared by the process, two sessions must not overlap.
 */
#include "headless/HeadlessSession.h"

#include "app/ApplicationMain.h"
#include "app/Main.h"
#include "content/Paths.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/Renderer.h"
#include "input/HeadlessInput.h"
#include "platform/Clock.h"
#include "platform/TempFolder.h"
#include "save/FlxSave.h"

#include <cstdlib>
#include <vector>

HeadlessSession::HeadlessSession(Options options) {
    throughMain = true;
    useDataFolder(options.dataFolder);
    // The application's own set-up, then the window it would open, then Main and the first screen.
    ApplicationMain::prepare();
    openWindow(options);
    ApplicationMain::start();
    // A borrowed pointer: Main owns this game. If it is null, step() still moves the clock and
    // counts frames.
    game_ = Main::current ? Main::current->game.get() : nullptr;
    // Nothing held over from an earlier run.
    FlxG::inputs.reset();
}

HeadlessSession::HeadlessSession(FlxGame::StateFactory firstState)
    : HeadlessSession(std::move(firstState), Options{}) {}

HeadlessSession::HeadlessSession(FlxGame::StateFactory firstState, Options options) {
    useDataFolder(options.dataFolder);
    openWindow(options);
    ownGame = std::make_unique<FlxGame>(options.width, options.height, std::move(firstState),
                                        options.updateFramerate, options.drawFramerate, true);
    game_ = ownGame.get();
    game_->start();
    FlxG::inputs.reset();
}

void HeadlessSession::useDataFolder(DataFolder which) {
    if (which != DataFolder::FRESH) return;
    // hadDataDir tells a variable that was unset from one set to empty text, so the destructor can
    // restore either.
    if (const char* old = std::getenv("VELMORA_DATA_DIR")) {
        hadDataDir = true;
        previousDataDir = old;
    }
    folder = std::make_unique<TempFolder>("velmora-session");
    // If the folder could not be made, dataDir_ stays empty and the variable keeps its earlier
    // value.
    if (folder->ok()) {
        dataDir_ = folder->path();
        setenv("VELMORA_DATA_DIR", dataDir_.c_str(), 1);
    }
}

void HeadlessSession::openWindow(const Options& options) {
    Clock::global().setManual(true);
    HeadlessInput::clearScript();
    Window::instance().open(options.backend, options.width, options.height, "headless");
}

HeadlessSession::~HeadlessSession() {
    if (throughMain)
        Main::shutdown();
    else
        ownGame.reset();
    game_ = nullptr;
    // The graphics and sounds the screens tracked went with the game; the next run must load them
    // again rather than find dead ones.
    Paths::currentTrackedAssets.clear();
    Paths::currentTrackedSounds.clear();
    Paths::localTrackedAssets.clear();
    // The next run binds its stores afresh (in its own folder, or reading the files again).
    FlxG::save.close();
    FlxSave::forgetStores();
    HeadlessInput::clearScript();
    FlxG::inputs.reset();
    Window::instance().close();
    Clock::global().setManual(false);
    // Runs before the folder member is destroyed, so the variable stops naming the folder first.
    if (folder) {
        if (hadDataDir)
            setenv("VELMORA_DATA_DIR", previousDataDir.c_str(), 1);
        else
            unsetenv("VELMORA_DATA_DIR");
    }
}

FlxState* HeadlessSession::state() const {
    return game_ ? game_->state.get() : nullptr;
}

void HeadlessSession::step(int n, double elapsedMs) {
    for (int i = 0; i < n; ++i) {
        auto range = actions.equal_range(frames);
        // Due actions are moved out and erased before any runs, so one that calls at() cannot
        // disturb the range being walked. Those sharing a frame run in the order they were added.
        std::vector<std::function<void()>> due;
        for (auto it = range.first; it != range.second; ++it) due.push_back(std::move(it->second));
        actions.erase(range.first, range.second);
        for (auto& fn : due)
            if (fn) fn();
        HeadlessInput::applyBefore(static_cast<std::uint64_t>(frames));
        Clock::global().advance(elapsedMs);
        if (game_) game_->onEnterFrame();
        ++frames;
    }
}

bool HeadlessSession::stepUntil(const std::function<bool()>& done, int maxFrames, double elapsedMs) {
    for (int i = 0; i < maxFrames; ++i) {
        // Steps before asking, so one frame runs even if done() already holds; with maxFrames 0,
        // done() is not called.
        step(1, elapsedMs);
        if (done()) return true;
    }
    return false;
}

bool HeadlessSession::at(int frame, std::function<void()> fn) {
    // After step(10), frames is 10: frame 9 is refused, frame 10 is accepted and runs at the next
    // step.
    if (frame < frames) return false;
    actions.emplace(frame, std::move(fn));
    return true;
}

bool HeadlessSession::screenshot(const std::string& path) const {
    Ref<BitmapData> frame = Renderer::instance().readPixels();
    return frame && frame->savePng(path);
}
