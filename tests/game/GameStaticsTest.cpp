// The one reset gives each run what a fresh program has, whatever an earlier run in the same process
// left: failures told once are told again, and the pointer is back where a program starts it.
#include "app/GameStatics.h"
#include "content/NameChecker.h"

#include "core/FlxG.h"
#include "display/Font.h"
#include "input/FlxMouse.h"
#include "input/HeadlessInput.h"
#include "save/FlxSave.h"
#include "sound/AudioBuffer.h"
#include "sound/Sound.h"

#include "support/TraceCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

TEST(GameStatics, AFreshRunTellsAgainWhatAnEarlierRunToldOnce) {
    const std::string missing = "/nonexistent/velmora-reset-probe";
    struct Case {
        const char* what;
        std::function<void()> meet;
        const char* told;
    };
    const Case cases[] = {
        {"a sound that does not load", [&] { Sound::fromFile(missing + ".ogg"); }, "velmora-reset-probe.ogg"},
        {"audio that does not read", [&] { AudioBuffer::fromFile(missing + ".wav"); },
         "velmora-reset-probe.wav"},
        {"a font that does not load", [&] { Font::file(missing + ".ttf"); }, "velmora-reset-probe.ttf"},
        {"a refused name", [] { NameChecker::check("../velmora-reset-probe", "probe"); },
         "velmora-reset-probe"},
    };
    // Meeting the same failure twice must give one line per run. The second run gets a line again
    // only because the reset at the end of the first clears the record of what was told; without
    // it the count would be 0.
    for (const Case& c : cases) {
        for (int run = 0; run < 2; ++run) {
            // A new capture for each run keeps the first run's line out of the second run's count.
            TraceCapture capture;
            c.meet();
            c.meet();
            EXPECT_EQ(capture.lines.size(), 1u) << c.what << ", run " << run << ": told once a run";
            EXPECT_TRUE(capture.saw(c.told)) << c.what << ", run " << run;
            GameStatics::reset();
        }
    }
}

TEST(GameStatics, TheMouseStartsAtTheCornerUnmoved) {
    HeadlessInput::mouseMove(12, 12);
    // The update makes the mouse take in position 12, 12, so the reset has something to undo.
    FlxG::mouse.update(0);
    GameStatics::reset();
    EXPECT_EQ(FlxG::mouse.getGamePosition().x, 0);
    EXPECT_EQ(FlxG::mouse.getGamePosition().y, 0);
    EXPECT_EQ(FlxG::mouse.x, 0);
    EXPECT_EQ(FlxG::mouse.screenY, 0);
    EXPECT_FALSE(FlxG::mouse.justMoved());
}

TEST(GameStatics, NoSaveStoreIsBoundUntilTheGameBindsItsOwn) {
    ASSERT_TRUE(FlxG::save.bind("earlier-run-store"));
    // The test writes nothing to the store itself, so finding the value later proves that the
    // reset saved it before unbinding.
    FlxG::save.data.set("k", Dynamic(1));
    GameStatics::reset();
    EXPECT_FALSE(FlxG::save.isBound()) << "a store bound under another name would take the game's writes";
    FlxSave store;
    ASSERT_TRUE(store.bind("earlier-run-store"));
    EXPECT_EQ(store.data.get("k").asFloat(), 1.0) << "what it held was written first";
    // Erased so that the probe store does not outlast the test.
    store.erase();
}
