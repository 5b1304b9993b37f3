#pragma once
// The fixture of an editor's screen tests: the demo pack as the content root, the editor opened
// alone (as the editor menu's switch leaves the "shared" library current), past its first frame, and
// the dialog script, notice and root put back afterwards.

#include "content/Paths.h"
#include "editors/FileNotice.h"

#include "core/FlxObject.h"
#include "core/FlxTransitionableState.h"
#include "platform/FileDialog.h"

#include "EditorRoad.h"
#include "harness/Harness.h"
#include "support/DemoPack.h"
#include "support/TraceCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

template <typename Editor>
class EditorScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
        savedRoot = Paths::root;
        Paths::root = DemoPack::root();
        Paths::setCurrentLevel("shared");
        FlxTransitionableState::skipNextTransOut = true;
        harness = std::make_unique<Harness>([] { return make<Editor>(); });
        harness->step(1);
        e = harness->stateAs<Editor>();
        ASSERT_NE(e, nullptr);
    }
    void TearDown() override {
        harness.reset();
        FileDialog::clearScript();
        FileNotice::clear();
        Paths::root = savedRoot;
    }

    void press(int key, const std::vector<int>& held = {}) { EditorRoad::press(*harness, key, held); }
    void hold(int key, int frames, const std::vector<int>& held = {}) {
        EditorRoad::hold(*harness, key, frames, held);
    }
    void click(const FlxObject& target) { EditorRoad::click(*harness, target); }

    // A save into a folder that does not exist: the notice says so, no dialog stays open and the
    // record `held` reads is still `expected`, so it can be saved elsewhere.
    void expectFailedSaveKeeps(void (Editor::*save)(), const std::string& expected,
                               const std::function<std::string()>& held) {
        FileDialog::scriptAnswers({"/nonexistent-folder/x.json"});
        (e->*save)();
        harness->step(2);
        EXPECT_NE(FileNotice::showing().find("Problem saving file"), std::string::npos);
        EXPECT_EQ(held(), expected);
        EXPECT_EQ(e->_file, nullptr);
    }
    // A file loaded through `load`: one the editor refuses (a `notice` is expected) leaves no dialog
    // open, the record `held` reads as it was and a notice that says why. True when it was taken,
    // for the caller to check what the editor shows of it.
    bool loadTaken(const std::function<void(const std::string&)>& load, const std::string& text,
                   const std::string& notice, const std::function<std::string()>& held) {
        FileNotice::clear();
        const std::string before = held();
        load(text);
        EXPECT_EQ(e->_file, nullptr);
        if (notice.empty()) return true;
        EXPECT_EQ(held(), before);
        EXPECT_NE(FileNotice::showing().find(notice), std::string::npos) << FileNotice::showing();
        return false;
    }
    // A cancelled open only logs: no dialog stays open and the record is still `expected`.
    void expectCancelledOpenKeeps(void (Editor::*open)(), const std::string& expected,
                                  const std::function<std::string()>& held) {
        TraceCapture traces;
        FileDialog::scriptAnswers({std::nullopt});
        (e->*open)();
        harness->step(2);
        EXPECT_TRUE(traces.saw("Cancelled file loading."));
        EXPECT_EQ(held(), expected);
        EXPECT_EQ(e->_file, nullptr);
    }

    std::unique_ptr<Harness> harness;
    Editor* e = nullptr;
    std::string savedRoot;
};
