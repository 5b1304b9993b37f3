// Both dialogue boxes drawn from the demo content in offscreen GL and compared with golden images:
// the paper box over its picture with a speaker icon and a typed line, and the speech bubble with a
// portrait slid in over the white backdrop.
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/PlayerSettings.h"
#include "dialogue/DialogueBox.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "platform/Window.h"
#include "util/FlxRandom.h"
#include "util/Trace.h"

#include "harness/Harness.h"
#include "support/DemoPack.h"
#include "support/ImageDifference.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {
class DialogueGolden : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
        Paths::root = DemoPack::root();
        Paths::setCurrentLevel("shared");
        Paths::currentTrackedAssets.clear();
        Paths::localTrackedAssets.clear();
        FlxG::bitmap.clearCache();
        ClientPrefs::globalAntialiasing = false;
        FlxG::random.setInitialSeed(7);
        Trace::setSink([](const std::string&) {});
    }
    void TearDown() override {
        Trace::setSink(nullptr);
        ClientPrefs::globalAntialiasing = antialiasing;
        Paths::root = savedRoot;
        Paths::currentLevel = savedLevel;
    }

    // Runs `frames` frames with the box the factory makes on a plain screen, then compares the
    // picture with the golden image of that name.
    void compare(const std::string& name, const std::function<Ref<FlxBasic>()>& makeBox, int frames,
                 const std::function<void(Harness&)>& during = {}) {
        Harness::Options opt;
        opt.backend = WindowMode::HEADLESS_GL;
        Harness h([] { return make<FlxState>(); }, opt);
        if (!Window::instance().hasGL()) GTEST_SKIP() << "no offscreen GL on this machine";
        h.step(1);
        if (!PlayerSettings::player1) PlayerSettings::init();
        h.state()->add(makeBox());
        h.step(frames);
        if (during) during(h);
        expectScreenGolden(h, "dialogue/golden_" + name + ".png", 2);
    }

    bool antialiasing = ClientPrefs::globalAntialiasing;
    std::string savedRoot = Paths::root, savedLevel = Paths::currentLevel;
};
} // namespace

TEST_F(DialogueGolden, PaperBoxWithPictureIconAndTypedLine) {
    compare(
        "cutscene",
        [] {
            PlayState::SONG = Dynamic::object({{"song", "Tamblewick Battle"}});
            auto box = make<DialogueBox>(
                false, std::vector<std::string>{":bg:shore:", ":bf:normal:Beep! Ready for a song?"});
            box->finishThing = [] {};
            return box;
        },
        150);
}

TEST_F(DialogueGolden, SpeechBubbleWithPortraitOverTheBackdrop) {
    compare(
        "speech_bubble",
        [] {
            auto record = DialogueBoxBrindle::parseDialogue("assets/data/tidewater/dialogue.json");
            auto box = make<DialogueBoxBrindle>(record);
            box->finishThing = [] {};
            return box;
        },
        90);
}
