#include "core/FlxG.h"
#include "harness/Harness.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/HeadlessInput.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
