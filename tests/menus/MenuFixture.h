#pragma once
// The fixture of the menu tests: the demo pack as the content root, the menus' statics as a fresh
// process has them (before and after), and a key press that spans two frames.

#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

#include "MenuStatics.h"
#include "harness/Harness.h"
#include "support/DemoPack.h"

#include <gtest/gtest.h>

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
        resetMenuStatics();
        savedRoot = Paths::root;
        Paths::root = DemoPack::root();
    }
    void TearDown() override {
        if (FlxG::sound.music) FlxG::sound.music->stop();
        Paths::root = savedRoot;
        resetMenuStatics();
    }
    static void press(Harness& h, int key) {
        HeadlessInput::keyDown(key);
        h.step(1);
        HeadlessInput::keyUp(key);
        h.step(1);
    }
    template <typename T>
    static bool reach(Harness& h, int maxFrames) {
        return h.stepUntil([&] { return h.stateAs<T>() != nullptr; }, maxFrames);
    }

    std::string savedRoot;
};
