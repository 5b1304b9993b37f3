#pragma once
// A demo song's play screen, set up as the loading step leaves it (the demo pack as the content
// root, the shared library), run for two frames in a harness; the traces go to `lines`. Everything
// is put back when it goes away.
#include "content/Paths.h"
#include "content/Song.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "util/Trace.h"

#include "harness/Harness.h"
#include "support/DemoPack.h"

#include <memory>
#include <string>
#include <vector>

class DemoSongScreen {
public:
    explicit DemoSongScreen(const std::string& song) {
        if (DemoPack::root().empty()) return;
        Paths::root = DemoPack::root();
        Paths::setCurrentLevel("shared");
        Trace::setSink([this](const std::string& line) { lines.push_back(line); });
        PlayState::SONG = Song::loadFromJson(song, song);
        if (PlayState::SONG.isNull()) return;
        harness = std::make_unique<Harness>([] { return make<PlayState>(); });
        harness->step(2);
    }
    ~DemoSongScreen() {
        harness.reset();
        // The screen's graphics go with it, so that the next screen loads its own.
        Paths::currentTrackedAssets.clear();
        Paths::localTrackedAssets.clear();
        FlxG::bitmap.clearCache();
        Trace::setSink(nullptr);
        PlayState::SONG = Dynamic();
        Paths::root = savedRoot;
        Paths::currentLevel = savedLevel;
    }
    DemoSongScreen(const DemoSongScreen&) = delete;
    DemoSongScreen& operator=(const DemoSongScreen&) = delete;

    // Ends the screen (its teardown traces land in `lines` too).
    void close() { harness.reset(); }
    // Null when the pack or the chart could not be made (the reason in DemoPack::error()).
    PlayState* play() const { return harness ? harness->stateAs<PlayState>() : nullptr; }
    std::unique_ptr<Harness> harness;
    std::vector<std::string> lines;

private:
    std::string savedRoot = Paths::root, savedLevel = Paths::currentLevel;
};
