#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxFramesCollection.h"
#include "util/Trace.h"

#include <gtest/gtest.h>

namespace {

// A sprite whose frames carry these names, in this atlas order.
Ref<FlxSprite> spriteWithFrames(const std::vector<std::string>& names) {
    auto graphic = FlxGraphic::fromBitmapData(make<BitmapData>(int(names.size()) * 4, 4, true, 0xFFFFFFFF));
    auto frames = make<FlxFramesCollection>(graphic);
    for (size_t i = 0; i < names.size(); i++) frames->addSpriteSheetFrame({double(i) * 4, 0, 4, 4}, names[i]);
    auto s = make<FlxSprite>();
    s->setFrames(frames);
    return s;
}

Ref<FlxSprite> numbered(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; i++) names.push_back("f" + std::to_string(i));
    return spriteWithFrames(names);
}

struct Quiet {
    Quiet() {
        Trace::setSink([](const std::string&) {});
    }
    ~Quiet() { Trace::setSink({}); }
};

} // namespace

TEST(Animation, AddByPrefixOrdersByTheNumberInNames) {
    struct Case {
        std::vector<std::string> names;
        std::string prefix;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // "idle" also takes "idle-alt0005"; its middle has no leading number, so it sorts as 0.
        {{"idle0002", "idle0010", "idle0001", "idle-alt0005", "walk0000"}, "idle", {3, 2, 0, 1}},
        // Numbers are read as the game's language does: "0x" is hex.
        {{"h0x10", "h0x2"}, "h", {1, 0}},
        {{"up0003.png", "up0001.png", "up0002.png"}, "up", {1, 2, 0}},
        // Equal numbers keep atlas order.
        {{"b0001", "b01", "b1"}, "b", {0, 1, 2}},
        {{"x0001"}, "missing", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        auto s = spriteWithFrames(c.names);
        s->animation.addByPrefix("anim", c.prefix, 24);
        auto* anim = s->animation.getByName("anim");
        if (c.expected.empty()) {
            EXPECT_EQ(anim, nullptr);
            continue;
        }
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->frames, c.expected);
        EXPECT_DOUBLE_EQ(anim->delay(), 1.0 / 24);
    }
}

TEST(Animation, AddByIndicesPicksFramesByNumberAndAddDropsBadIndices) {
    auto s =
        spriteWithFrames({"dance0000", "dance0001", "dance0002", "dance0003", "dance0001-alt", "other0002"});
    s->animation.addByIndices("left", "dance", {3, 0, 7, 1}, "", 24, false);
    ASSERT_TRUE(s->animation.exists("left"));
    EXPECT_EQ(s->animation.getByName("left")->frames, (std::vector<int>{3, 0, 1}));
    s->animation.addByIndices("alt", "dance", {1}, "-alt");
    EXPECT_EQ(s->animation.getByName("alt")->frames, (std::vector<int>{4}));
    s->animation.addByIndices("none", "dance", {9}, "");
    EXPECT_FALSE(s->animation.exists("none"));
    s->animation.addByStringIndices("str", "dance", {"0002", "2", "0000"}, "");
    EXPECT_EQ(s->animation.getByName("str")->frames, (std::vector<int>{2, 0}));

    s->animation.add("raw", {5, -1, 6, 2});
    EXPECT_EQ(s->animation.getByName("raw")->frames, (std::vector<int>{5, 2}));
    s->animation.add("empty", {6, 100});
    EXPECT_FALSE(s->animation.exists("empty"));
    // Same name replaces.
    s->animation.add("raw", {1});
    EXPECT_EQ(s->animation.getByName("raw")->frames, (std::vector<int>{1}));
}

TEST(Animation, PlayRules) {
    Quiet quiet;
    auto s = numbered(4);
    auto& a = s->animation;
    a.add("run", {0, 1, 2, 3}, 10);
    a.add("other", {3, 2}, 10);
    EXPECT_TRUE(a.finished()); // nothing playing

    a.play("run");
    a.update(0.15);
    EXPECT_EQ(a.curAnim->getCurFrame(), 1);
    a.play("run"); // same direction, unfinished: keeps going
    EXPECT_EQ(a.curAnim->getCurFrame(), 1);
    a.play("run", true); // forced: restarts
    EXPECT_EQ(a.curAnim->getCurFrame(), 0);
    a.play("run", false, true); // other direction restarts from the end
    EXPECT_EQ(a.curAnim->getCurFrame(), 3);
    EXPECT_EQ(a.getFrameIndex(), 3);
    a.play("run", true, true, 1); // reversed start frame counts from the end
    EXPECT_EQ(a.curAnim->getCurFrame(), 2);
    a.play("run", true, false, 99); // past the end: last frame
    EXPECT_EQ(a.curAnim->getCurFrame(), 3);

    a.play("nope"); // unknown: the current one keeps playing
    EXPECT_EQ(a.name(), "run");
    a.play("other");
    EXPECT_EQ(a.name(), "other");
    EXPECT_TRUE(a.getByName("run")->finished); // the previous one was stopped
    EXPECT_EQ(a.getFrameIndex(), 3);
    a.play("");
    EXPECT_EQ(a.curAnim, nullptr);
    EXPECT_TRUE(a.finished());
}

TEST(Animation, FrameTimingFinishingAndCallbacks) {
    auto s = numbered(3);
    auto& a = s->animation;
    std::vector<int> indices;
    std::vector<std::string> finishes;
    a.callback = [&](const std::string&, int, int index) { indices.push_back(index); };
    a.finishCallback = [&](const std::string& n) { finishes.push_back(n); };
    a.add("once", {0, 1, 2}, 10, false);
    a.play("once");
    EXPECT_EQ(indices, (std::vector<int>{0})); // play assigns the first frame
    a.update(0.1);                             // not past the delay (strict)
    EXPECT_EQ(a.getFrameIndex(), 0);
    a.update(0.001);
    EXPECT_EQ(a.getFrameIndex(), 1);
    a.update(0.1);
    EXPECT_EQ(a.getFrameIndex(), 2);
    EXPECT_FALSE(a.finished()); // on the last frame, but only n·delay has not yet passed
    a.update(0.0995);
    EXPECT_TRUE(a.finished());
    EXPECT_EQ(a.getFrameIndex(), 2);
    EXPECT_EQ(finishes, (std::vector<std::string>{"once"}));
    a.update(1);
    EXPECT_EQ(finishes.size(), 1u);

    // Reversed and not looped: plays back to its first frame and stops there.
    indices.clear();
    a.play("once", true, true);
    a.update(0.11);
    a.update(0.11);
    EXPECT_EQ(a.getFrameIndex(), 0);
    EXPECT_FALSE(a.finished());
    a.update(0.11);
    EXPECT_TRUE(a.finished());
    EXPECT_EQ(a.getFrameIndex(), 0);
    EXPECT_EQ(a.curAnim->getCurFrame(), 0);
    EXPECT_EQ(finishes.size(), 2u);

    // Looped ones wrap and never finish.
    a.add("loop", {0, 1}, 10, true);
    a.play("loop");
    for (int i = 0; i < 5; i++) a.update(0.101);
    EXPECT_FALSE(a.finished());
    EXPECT_EQ(a.getFrameIndex(), 1);

    // 0 fps: finished at once, finish callback from play, frames never move.
    finishes.clear();
    a.add("still", {2, 0}, 0);
    a.play("still");
    EXPECT_TRUE(a.finished());
    EXPECT_EQ(finishes, (std::vector<std::string>{"still"}));
    a.update(10);
    EXPECT_EQ(a.getFrameIndex(), 2);
}

TEST(Animation, FrameIndexFrameNameAndReassignedFrames) {
    Quiet quiet;
    auto s = numbered(3);
    auto& a = s->animation;
    a.add("loop", {0, 1}, 10);
    a.play("loop");
    a.setFrameIndex(5); // mod count, animation keeps running
    EXPECT_EQ(a.getFrameIndex(), 2);
    EXPECT_EQ(s->getFrame()->name, "f2");
    EXPECT_FALSE(a.curAnim->paused);
    a.setFrameName("f1"); // stops it
    EXPECT_EQ(a.getFrameIndex(), 1);
    EXPECT_TRUE(a.curAnim->finished);

    // A callback that reloads the sprite mid-update must not pull the animation away from under it.
    a.play("loop", true);
    a.finishCallback = nullptr;
    a.callback = [&](const std::string&, int, int index) {
        if (index == 1) s->makeGraphic(4, 4);
    };
    a.update(0.25);
    EXPECT_EQ(a.curAnim, nullptr);
    EXPECT_TRUE(a.getNameList().empty());
    EXPECT_EQ(s->numFrames(), 1);
    FlxG::bitmap.clearCache();
}

// Sprites handed one set of definitions play them on their own; changing one sprite's list leaves
// the others' as they were.
TEST(Animation, SharedDefinitionsPlayAloneAndCopyOnChange) {
    auto first = numbered(6);
    first->animation.add("a", {0, 1, 2}, 10, false);
    first->animation.add("b", {3, 4}, 5, true, true);
    const auto set = first->animation.definitions();
    auto second = numbered(6), third = numbered(6);
    second->animation.useDefinitions(set);
    third->animation.useDefinitions(set);
    EXPECT_EQ(second->animation.getNameList(), (std::vector<std::string>{"a", "b"}));

    second->animation.play("a");
    second->animation.update(0.25);
    EXPECT_EQ(second->animation.getFrameIndex(), 2);
    EXPECT_TRUE(third->animation.finished()); // nothing plays there
    ASSERT_NE(third->animation.getByName("b"), nullptr);
    EXPECT_TRUE(third->animation.getByName("b")->flipX);
    EXPECT_DOUBLE_EQ(third->animation.getByName("b")->getFrameRate(), 5);

    third->animation.remove("a");
    third->animation.rename("b", "c");
    third->animation.add("d", {5});
    EXPECT_EQ(third->animation.getNameList(), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(second->animation.getNameList(), (std::vector<std::string>{"a", "b"}));
    auto fourth = numbered(6);
    fourth->animation.useDefinitions(set);
    ASSERT_NE(fourth->animation.getByName("b"), nullptr);
    EXPECT_EQ(fourth->animation.getByName("b")->frames, (std::vector<int>{3, 4}));
}
