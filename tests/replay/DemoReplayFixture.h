/*
 * Puts replay tests on the demo pack's content and gives them one call that builds the runner's
 * options and plays the song. The paths it changes are globals, so they are copied while the
 * fixture object is being built, before SetUp runs, and TearDown writes the copies back.
 */
#pragma once
// Plays the demo pack's "Tutorial" through the replay runner, with the traces silenced and the content
// root put back after each test. Input scripts are read from tests/fixtures/<folder>/.
#include "content/Paths.h"
#include "headless/ReplayRunner.h"

#include "util/Trace.h"

#include "support/DemoPack.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

class DemoReplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
        Paths::root = DemoPack::root();
        Trace::setSink([](const std::string&) {});
    }
    void TearDown() override {
        Trace::setSink(nullptr);
        Paths::root = savedRoot;
        Paths::currentLevel = savedLevel;
    }

    static ReplayRunner::Result playTutorial(const std::string& folder, const std::string& script,
                                             bool botplay, int difficulty = 1,
                                             std::function<void()> onTitle = {}) {
        ReplayRunner::Options options;
        options.song = "Tutorial";
        options.difficulty = difficulty;
        options.botplay = botplay;
        options.onTitle = std::move(onTitle);
        // An empty script name leaves the input empty, as a botplay run needs. A script that fails
        // to parse is reported with EXPECT because ASSERT cannot be used in a function that
        // returns a value, so the run still goes ahead.
        if (!script.empty()) {
            options.input = ReplayScript::load(std::string(VELMORA_FIXTURES) + "/" + folder + "/" + script);
            EXPECT_TRUE(options.input.ok()) << options.input.error;
        }
        options.maxSeconds = 120;
        options.dataFolder = HeadlessSession::DataFolder::FRESH;
        return ReplayRunner::run(options);
    }

    std::string savedRoot = Paths::root, savedLevel = Paths::currentLevel;
};
