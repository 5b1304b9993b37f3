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

    std::unique_ptr<Harness> harness;
    Editor* e = nullptr;
    std::string savedRoot;
};
