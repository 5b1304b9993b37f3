#pragma once
// A play screen set up headless from a tiny chart over a throw-away content folder, with the
// preferences and song statics it reads restored afterwards.

#include "content/ClientPrefs.h"
#include "play/Conductor.h"
#include "play/PlayState.h"

#include "util/Json.h"

#include "harness/Harness.h"
#include "support/ContentTree.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

class SetupScreen : public ::testing::Test {
protected:
    void TearDown() override {
        harness.reset();
        ClientPrefs::downScroll = downScroll;
        ClientPrefs::middleScroll = middleScroll;
        ClientPrefs::hideHud = hideHud;
        ClientPrefs::timeBarType = timeBarType;
        ClientPrefs::controllerMode = controllerMode;
        ClientPrefs::gameplaySettings = gameplaySettings;
    }

    // A chart of one empty section; `extra` adds or replaces keys (a JSON object's members).
    static Dynamic chart(const std::string& song, const std::string& extra = "") {
        std::string text =
            R"({"song":")" + song + R"(","bpm":120,"speed":1,"needsVoices":false,)" +
            R"("player1":"bf","player2":"dad","notes":[{"sectionNotes":[],"mustHitSection":true}])";
        if (!extra.empty()) text += "," + extra;
        text += "}";
        auto parsed = Json::parse(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.value;
    }

    // Sets the chart and opens a play screen on it; the first frame runs its set-up.
    PlayState& start(Dynamic song) {
        PlayState::SONG = std::move(song);
        harness = std::make_unique<Harness>([] { return make<PlayState>(); });
        harness->step(1);
        PlayState* play = harness->stateAs<PlayState>();
        EXPECT_NE(play, nullptr);
        return *play;
    }

    void frames(int n) { harness->step(n); }

    // Whether `object` is a member of the screen, and where.
    static int at(PlayState& play, const Ref<FlxBasic>& object) { return object ? play.indexOf(object) : -1; }

    ContentTree tree;
    std::unique_ptr<Harness> harness;

private:
    bool downScroll = ClientPrefs::downScroll;
    bool middleScroll = ClientPrefs::middleScroll;
    bool hideHud = ClientPrefs::hideHud;
    std::string timeBarType = ClientPrefs::timeBarType;
    bool controllerMode = ClientPrefs::controllerMode;
    Dynamic gameplaySettings = ClientPrefs::gameplaySettings.clone();
};
