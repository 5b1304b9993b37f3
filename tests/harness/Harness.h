#pragma once
// Runs the game headless for screen tests: a manual clock, a chosen backend (no GL by default, or
// offscreen GL for images), a fresh data folder, frames stepped one by one with actions injected
// before chosen frames.
//
//   Harness h([] { return make<TitleState>(); });
//   h.at(3, [] { /* inject a key press */ });
//   h.step(10);               // exactly 10 frames of 1/60 s: one step and one draw each
//   auto* title = h.stateAs<TitleState>();
//   h.stepUntil([] { return FlxG::state()->subState != nullptr; }, 120);

#include "core/FlxGame.h"
#include "core/FlxState.h"
#include "platform/Window.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Harness {
public:
    struct Options {
        WindowMode backend = WindowMode::HEADLESS_NO_GL;
        int width = 1280;
        int height = 720;
        int updateFramerate = 60;
        int drawFramerate = 60;
    };

    static constexpr double FRAME_MS = 1000.0 / 60;

    explicit Harness(FlxGame::StateFactory firstState);
    Harness(FlxGame::StateFactory firstState, Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    FlxGame& game() { return *game_; }
    FlxState* state() const;
    template <typename T>
    T* stateAs() const {
        return dynamic_cast<T*>(state());
    }

    // Exactly n frames; before each the actions due run, then the input script's events queued
    // for that frame (HeadlessInput::schedule), then the clock moves by elapsedMs.
    void step(int n = 1, double elapsedMs = FRAME_MS);
    // Frames until done() holds after a frame, at most maxFrames; whether it came to hold.
    bool stepUntil(const std::function<bool()>& done, int maxFrames, double elapsedMs = FRAME_MS);
    // fn runs just before frame number `frame` (counted from 0 across all step calls). A frame
    // already run is refused (false).
    bool at(int frame, std::function<void()> fn);
    // Frames run so far.
    int frame() const { return frames; }

    // The last drawn frame as a PNG; false without GL or when it cannot be written.
    bool screenshot(const std::string& path);

    // This run's data folder (VELMORA_DATA_DIR while the harness lives).
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<FlxGame> game_;
    std::multimap<int, std::function<void()>> actions;
    int frames = 0;
    std::filesystem::path dataDir_;
    std::string previousDataDir;
    bool hadDataDir = false;
};
