#include "harness/Harness.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/Renderer.h"
#include "input/HeadlessInput.h"
#include "save/FlxSave.h"
#include "platform/Clock.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

Harness::Harness(FlxGame::StateFactory firstState) : Harness(std::move(firstState), Options{}) {}

Harness::Harness(FlxGame::StateFactory firstState, Options options) {
    if (const char* old = std::getenv("VELMORA_DATA_DIR")) {
        hadDataDir = true;
        previousDataDir = old;
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-harness-XXXXXX").string();
    if (char* dir = mkdtemp(tmpl.data())) {
        dataDir_ = dir;
        setenv("VELMORA_DATA_DIR", dir, 1);
    }

    Clock::global().setManual(true);
    HeadlessInput::clearScript();
    Window::instance().open(options.backend, options.width, options.height, "test");
    game_ = std::make_unique<FlxGame>(options.width, options.height, std::move(firstState),
                                      options.updateFramerate, options.drawFramerate, true);
    game_->start();
    // Nothing held over from an earlier run.
    FlxG::inputs.reset();
}

Harness::~Harness() {
    game_.reset();
    // The next run binds its stores afresh in its own folder.
    FlxG::save.close();
    FlxSave::forgetStores();
    HeadlessInput::clearScript();
    FlxG::inputs.reset();
    Window::instance().close();
    Clock::global().setManual(false);
    if (hadDataDir)
        setenv("VELMORA_DATA_DIR", previousDataDir.c_str(), 1);
    else
        unsetenv("VELMORA_DATA_DIR");
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

FlxState* Harness::state() const {
    return game_ ? game_->state.get() : nullptr;
}

void Harness::step(int n, double elapsedMs) {
    for (int i = 0; i < n; ++i) {
        auto range = actions.equal_range(frames);
        std::vector<std::function<void()>> due;
        for (auto it = range.first; it != range.second; ++it) due.push_back(std::move(it->second));
        actions.erase(range.first, range.second);
        for (auto& fn : due)
            if (fn) fn();
        HeadlessInput::applyBefore(static_cast<std::uint64_t>(frames));
        Clock::global().advance(elapsedMs);
        game_->onEnterFrame();
        ++frames;
    }
}

bool Harness::stepUntil(const std::function<bool()>& done, int maxFrames, double elapsedMs) {
    for (int i = 0; i < maxFrames; ++i) {
        step(1, elapsedMs);
        if (done()) return true;
    }
    return false;
}

bool Harness::at(int frame, std::function<void()> fn) {
    if (frame < frames) return false;
    actions.emplace(frame, std::move(fn));
    return true;
}

bool Harness::screenshot(const std::string& path) {
    Ref<BitmapData> frame = Renderer::instance().readPixels();
    return frame && frame->savePng(path);
}
