#pragma once
// The game run without a window on a manual clock: a chosen headless backend (no GL, or offscreen GL
// for images), a data folder, the game object, frames stepped one by one with actions and scripted
// input applied before chosen frames, and one teardown that leaves nothing behind for the next run.
// Tests, the replay runner and the benchmarks all run the game through it.
//
//   HeadlessSession s([] { return make<TitleState>(); });  // one screen in a game of its own
//   HeadlessSession s(HeadlessSession::Options{});         // the program's own start-up: Main, title
//   s.at(3, [] { HeadlessInput::keyDown(FlxKey::ENTER); });
//   s.step(10);               // exactly 10 frames of 1/60 s: one step and one draw each
//   s.stepUntil([] { return FlxG::state()->subState != nullptr; }, 120);

#include "core/FlxGame.h"
#include "core/FlxState.h"
#include "platform/Window.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

class TempFolder;

class HeadlessSession {
public:
    // The length of one frame: the run clock moves by this much per step() unless told otherwise.
    static constexpr double FRAME_MS = 1000.0 / 60;

    enum class DataFolder {
        // A throw-away folder, named in VELMORA_DATA_DIR while the session lives.
        FRESH,
        // Wherever the game keeps the player's saves (so scores land where the game's do).
        GAME,
    };

    struct Options {
        WindowMode backend = WindowMode::HEADLESS_NO_GL;
        int width = 1280;
        int height = 720;
        // Only for a session with a first screen of its own; the program's start-up picks its own.
        int updateFramerate = 60;
        int drawFramerate = 60;
        DataFolder dataFolder = DataFolder::FRESH;
    };

    // The program's own start-up on a headless window: the application's set-up, Main, the title.
    explicit HeadlessSession(Options options);
    // A game of its own whose first screen `firstState` makes.
    explicit HeadlessSession(FlxGame::StateFactory firstState);
    HeadlessSession(FlxGame::StateFactory firstState, Options options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    FlxGame& game() { return *game_; }
    FlxState* state() const;
    template <typename T>
    T* stateAs() const {
        return dynamic_cast<T*>(state());
    }

    // Exactly n frames; before each the actions due run, then the input events scheduled for that
    // frame (HeadlessInput::schedule), then the clock moves by elapsedMs.
    void step(int n = 1, double elapsedMs = FRAME_MS);
    // Frames until done() holds after a frame, at most maxFrames; whether it came to hold.
    bool stepUntil(const std::function<bool()>& done, int maxFrames, double elapsedMs = FRAME_MS);
    // fn runs just before frame number `frame` (counted from 0 across all step calls). A frame
    // already run is refused (false).
    bool at(int frame, std::function<void()> fn);
    // Frames run so far; also the frame number HeadlessInput::schedule expects for the next frame.
    int frame() const { return frames; }

    // The last drawn frame as a PNG; false without GL or when it cannot be written.
    bool screenshot(const std::string& path) const;

    // This run's data folder (empty for DataFolder::GAME).
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    void useDataFolder(DataFolder which);
    void openWindow(const Options& options);

    bool throughMain = false;
    FlxGame* game_ = nullptr;
    std::unique_ptr<FlxGame> ownGame;
    std::multimap<int, std::function<void()>> actions;
    int frames = 0;
    std::unique_ptr<TempFolder> folder;
    std::filesystem::path dataDir_;
    std::string previousDataDir;
    bool hadDataDir = false;
};
