#include "core/FlxG.h"
#include "core/FlxSubState.h"
#include "graphics/BitmapData.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/HeadlessInput.h"
#include "platform/Window.h"
#include "save/FlxSave.h"

#include "harness/Harness.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
struct Counting : FlxState {
    std::vector<int>* seen;
    explicit Counting(std::vector<int>* s) : seen(s) {}
    void update(double) override { seen->push_back(static_cast<int>(FlxG::game->stepCount)); }
};
} // namespace

TEST(Harness, StepsExactFramesAndRunsActionsBeforeTheirFrame) {
    std::vector<int> updates;
    std::vector<std::string> order;
    std::string before = std::getenv("VELMORA_DATA_DIR") ? std::getenv("VELMORA_DATA_DIR") : "";
    {
        Harness h([&] { return make<Counting>(&updates); });
        EXPECT_TRUE(std::filesystem::is_directory(h.dataDir()));
        EXPECT_EQ(std::string(std::getenv("VELMORA_DATA_DIR")), h.dataDir().string());
        EXPECT_TRUE(h.at(2, [&] { order.push_back("action@" + std::to_string(updates.size())); }));
        h.step(1);
        h.step(3);
        EXPECT_EQ(h.frame(), 4);
        EXPECT_FALSE(h.at(1, [] {})) << "a frame already run";
        EXPECT_EQ(updates, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(order, std::vector<std::string>{"action@2"});
        EXPECT_EQ(h.game().drawCount, 4);
        EXPECT_TRUE(h.stepUntil([&] { return updates.size() == 6; }, 10));
        EXPECT_EQ(h.frame(), 6);
        EXPECT_FALSE(h.stepUntil([] { return false; }, 3));
        EXPECT_EQ(h.frame(), 9);
    }
    std::string after = std::getenv("VELMORA_DATA_DIR") ? std::getenv("VELMORA_DATA_DIR") : "";
    EXPECT_EQ(before, after) << "the data folder is restored";
    EXPECT_EQ(FlxG::game, nullptr);
}

TEST(Harness, ScriptedKeyPressIsSeenInTheFrameItIsQueuedFor) {
    struct KeyWatch : FlxState {
        std::vector<int> justPressedAt;
        void update(double) override {
            if (FlxG::keys.justPressed(FlxKey::SPACE))
                justPressedAt.push_back(static_cast<int>(FlxG::game->stepCount));
        }
    };
    Harness h([] { return make<KeyWatch>(); });
    HeadlessInput::Event down;
    down.kind = HeadlessInput::Event::Kind::KEY_DOWN;
    down.code = FlxKey::SPACE;
    HeadlessInput::schedule(2, down);
    h.at(4, [] { HeadlessInput::keyUp(FlxKey::SPACE); });
    h.at(5, [] { HeadlessInput::keyDown(FlxKey::SPACE); });
    h.step(7);
    EXPECT_EQ(h.stateAs<KeyWatch>()->justPressedAt, (std::vector<int>{2, 5}));
}

TEST(Harness, OffscreenScreenshotShowsTheStateAndSubstateBackgrounds) {
    struct Tinted : FlxState {
        void create() override { setBgColor(0xFF2040A0); }
    };
    Harness::Options opt;
    opt.backend = WindowMode::HEADLESS_GL;
    opt.width = 64;
    opt.height = 32;
    Harness h([] { return make<Tinted>(); }, opt);
    if (!Window::instance().hasGL()) GTEST_SKIP() << "no offscreen GL on this machine";
    std::string path = (h.dataDir() / "shot.png").string();
    h.step(1);
    ASSERT_TRUE(h.screenshot(path));
    auto shot = BitmapData::fromFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 64);
    EXPECT_EQ(shot->getPixel(10, 10), 0x2040A0u);

    // A half-transparent white substate background lies over the parent's picture.
    h.state()->openSubState(make<FlxSubState>(0x80FFFFFF));
    h.step(2);
    ASSERT_TRUE(h.screenshot(path));
    shot = BitmapData::fromFile(path);
    ASSERT_TRUE(shot);
    uint32_t p = shot->getPixel(10, 10);
    EXPECT_NEAR((p >> 16) & 0xFF, 0x20 + (0xFF - 0x20) * 0x80 / 0xFF, 2);
    EXPECT_NEAR(p & 0xFF, 0xA0 + (0xFF - 0xA0) * 0x80 / 0xFF, 2);
}

TEST(Harness, NoGLScreenshotIsRefused) {
    Harness h([] { return make<FlxState>(); });
    h.step(1);
    EXPECT_FALSE(h.screenshot((h.dataDir() / "none.png").string()));
}

TEST(Harness, EachRunHasItsOwnSaveFolder) {
    std::filesystem::path first;
    {
        Harness h([] { return make<FlxState>(); });
        ASSERT_TRUE(FlxG::save.isBound());
        FlxG::save.data.set("k", Dynamic(1));
        ASSERT_TRUE(FlxG::save.flush());
        first = FlxG::save.filePath();
        EXPECT_EQ(first.string().rfind(h.dataDir().string(), 0), 0u) << first;
    }
    EXPECT_FALSE(std::filesystem::exists(first)) << "the folder goes with the run";
    Harness h([] { return make<FlxState>(); });
    EXPECT_NE(FlxG::save.filePath(), first);
    EXPECT_TRUE(FlxG::save.data.get("k").isNull()) << "nothing carried over";
}
