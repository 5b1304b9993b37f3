#pragma once
// Dialogue boxes on a plain screen run headless over a throw-away content folder: the chart name the
// cutscene box reads, keys pressed for one frame, the trace lines kept, and the song statics the
// boxes touch restored afterwards.

#include "controls/PlayerSettings.h"
#include "dialogue/DialogueBox.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Json.h"
#include "util/Trace.h"

#include "harness/Harness.h"
#include "support/ContentTree.h"
#include "support/OggFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class DialogueFixture : public ::testing::Test {
protected:
    static constexpr int SPACE = 32, ENTER = 13, KEY_A = 65;

    void SetUp() override {
        // Other tests of this process loaded the same keys under other roots.
        Paths::currentTrackedAssets.clear();
        Paths::currentTrackedSounds.clear();
        Paths::localTrackedAssets.clear();
        FlxG::bitmap.clearCache();
        FlxG::sound.cache.clear();
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
        Paths::setCurrentLevel("shared"); // as the loading step leaves it for a song without a library
        harness = std::make_unique<Harness>([] { return make<FlxState>(); });
        harness->step(1);
        if (!PlayerSettings::player1) PlayerSettings::init();
    }
    void TearDown() override {
        harness.reset();
        Trace::setSink(nullptr);
    }

    // A cutscene box for a chart of that song name, on the screen; finishThing counts.
    Ref<DialogueBox> cutscene(const std::string& song, std::vector<std::string> lines, bool onScreen = true) {
        PlayState::SONG = Dynamic::object({{"song", song}});
        auto box = make<DialogueBox>(false, std::move(lines));
        box->finishThing = [this] { ++finishes; };
        if (onScreen) harness->state()->add(box);
        return box;
    }
    Ref<DialogueBoxBrindle> bubble(const std::string& json) {
        auto box = make<DialogueBoxBrindle>(Json::parse(json).value);
        box->finishThing = [this] { ++finishes; };
        box->nextDialogueThing = [this] { ++linesReported; };
        box->skipDialogueThing = [this] { ++skips; };
        harness->state()->add(box);
        return box;
    }

    void frames(int n) { harness->step(n); }
    // Down for one frame, up before the next.
    void press(int key) {
        HeadlessInput::keyDown(key);
        frames(1);
        HeadlessInput::keyUp(key);
    }
    // The player's accept action, and a frame for what it started.
    void accept() {
        press(ENTER);
        frames(1);
    }
    // A short sound file at a content path.
    void sound(const std::string& relative) {
        auto bytes = ogg_fixture::encode(ogg_fixture::sine(0.05, 440, 0.3, 1, 44100), 1, 44100);
        tree.write(relative, std::string(bytes.begin(), bytes.end()));
    }
    // A Sparrow atlas at `key` (no extension): `count` frames of w × h per prefix, numbered from 0.
    void atlas(const std::string& key, const std::vector<std::pair<std::string, int>>& prefixes, int w = 40,
               int h = 20) {
        int total = 0;
        for (const auto& [prefix, count] : prefixes) total += count;
        BitmapData sheet(w * total, h, true, 0xFF808080);
        std::string xml = "<TextureAtlas imagePath=\"x.png\">";
        int at = 0;
        for (const auto& [prefix, count] : prefixes)
            for (int i = 0; i < count; ++i, ++at) {
                char number[16];
                std::snprintf(number, sizeof number, "%04d", i);
                xml += "<SubTexture name=\"" + prefix + number + "\" x=\"" + std::to_string(at * w) +
                       "\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                       "\"/>";
            }
        xml += "</TextureAtlas>";
        auto png = sheet.encodePng();
        tree.write(key + ".png", std::string(png.begin(), png.end()));
        tree.write(key + ".xml", xml);
    }
    bool traced(const std::string& part) const {
        for (const std::string& line : traces)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    ContentTree tree;
    std::unique_ptr<Harness> harness;
    std::vector<std::string> traces;
    int finishes = 0, linesReported = 0, skips = 0;
};
