#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A plain target reached through accessors, and a manager of its own per test.
struct Box {
    double x = 0;
    double y = 0;
};

struct TweenFixture : ::testing::Test {
    FlxTweenManager manager;
    Ref<Box> box = make<Box>();
    std::vector<std::string> log;

    std::vector<TweenField> fields(std::vector<std::pair<std::string, double>> ends) {
        std::vector<TweenField> out;
        for (auto& [name, end] : ends) {
            double* slot = name == "x" ? &box->x : &box->y;
            out.push_back({name, [slot] { return *slot; }, [slot](double v) { *slot = v; }, end});
        }
        return out;
    }
    Ref<VarTween> tweenX(double end, double duration, TweenOptions options = {}) {
        return manager.tweenFields(box, fields({{"x", end}}), duration, options);
    }
    // Options that log each callback with the box's x at the time.
    TweenOptions logged(TweenOptions options = {}) {
        auto note = [this](const char* what) {
            return [this, what](FlxTween&) {
                log.push_back(std::string(what) + " " + std::to_string(int(box->x)));
            };
        };
        options.onStart = note("start");
        options.onUpdate = note("update");
        options.onComplete = note("complete");
        return options;
    }
    std::vector<double> xs(int steps, double elapsed) {
        std::vector<double> out;
        for (int i = 0; i < steps; ++i) {
            manager.update(elapsed);
            out.push_back(box->x);
        }
        return out;
    }
};
} // namespace

TEST_F(TweenFixture, OneShotRunsToTheExactEndThenLeaves) {
    auto tween = tweenX(8, 1, logged());
    EXPECT_TRUE(tween->active);
    EXPECT_EQ(xs(4, 0.25), (std::vector<double>{2, 4, 6, 8}));
    // Callbacks run before the field is written, so they see the previous value.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "update 0", "update 2", "update 4", "complete 8"}));
    EXPECT_EQ(manager.size(), 0u);
    EXPECT_TRUE(tween->isDestroyed());
    xs(4, 0.25);
    EXPECT_EQ(log.size(), 5u);
    // Anything on a finished, destroyed tween is harmless.
    tween->cancel();
    tween->start();
    EXPECT_EQ(manager.size(), 0u);
}

TEST_F(TweenFixture, StartValuesAreReadAfterTheDelay) {
    tweenX(10, 1, logged({.startDelay = 0.5}));
    manager.update(0.25);
    box->x = 6; // moved during the delay: the tween starts from here
    manager.update(0.25);
    EXPECT_DOUBLE_EQ(box->x, 6);
    EXPECT_EQ(xs(4, 0.25), (std::vector<double>{7, 8, 9, 10}));
    // Exactly at the end of the delay the tween updates but has not started yet.
    EXPECT_EQ(log, (std::vector<std::string>{"update 6", "start 6", "update 6", "update 7", "update 8",
                                             "complete 10"}));
}

TEST_F(TweenFixture, RunTypes) {
    struct Case {
        const char* name;
        int type;
        double loopDelay;
        std::vector<double> xs; // after each 0.25 s step, tween of x 0 → 4 over 0.5 s
        size_t completes;
        bool staysInManager;
    };
    const Case cases[] = {
        {"pingpong", FlxTween::PINGPONG, 0, {2, 4, 2, 0, 2, 4}, 3, true},
        {"pingpong with loop delay", FlxTween::PINGPONG, 0.25, {2, 4, 4, 2, 0, 0, 2}, 2, true},
        {"looping", FlxTween::LOOPING, 0, {2, 4, 2, 4}, 2, true},
        {"backward", FlxTween::BACKWARD, 0, {2, 0, 0, 0}, 1, true}, // alone it persists
        {"backward oneshot", FlxTween::BACKWARD | FlxTween::ONESHOT, 0, {2, 0, 0}, 1, false},
        {"persist", FlxTween::PERSIST, 0, {2, 4, 4}, 1, true},
        {"0 counts as oneshot", 0, 0, {2, 4, 4}, 1, false},
    };
    for (const auto& c : cases) {
        box->x = 0;
        size_t completes = 0;
        auto tween =
            tweenX(4, 0.5,
                   {.onComplete = [&](FlxTween&) { ++completes; }, .loopDelay = c.loopDelay, .type = c.type});
        EXPECT_EQ(xs(int(c.xs.size()), 0.25), c.xs) << c.name;
        EXPECT_EQ(completes, c.completes) << c.name;
        EXPECT_EQ(manager.size(), c.staysInManager ? 1u : 0u) << c.name;
        manager.clear();
    }
}

TEST_F(TweenFixture, PersistRunsAgainOnStart) {
    auto tween = tweenX(4, 0.5, {.type = FlxTween::PERSIST});
    xs(3, 0.25);
    EXPECT_FALSE(tween->active);
    box->x = 0;
    tween->start();
    // The values captured at the first run are kept.
    EXPECT_EQ(xs(2, 0.25), (std::vector<double>{2, 4}));
}

TEST_F(TweenFixture, ZeroSecondTweenCompletesOnItsNextUpdate) {
    int completes = 0;
    tweenX(5, 0, {.onComplete = [&](FlxTween&) { ++completes; }});
    manager.update(0);
    EXPECT_DOUBLE_EQ(box->x, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(manager.size(), 0u);

    // With a delay it waits for the delay first.
    tweenX(9, 0, {.onComplete = [&](FlxTween&) { ++completes; }, .startDelay = 0.5});
    manager.update(0.25);
    EXPECT_EQ(completes, 1);
    manager.update(0.25);
    EXPECT_DOUBLE_EQ(box->x, 9);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenFixture, CancelFromInsideCallbacks) {
    // From onUpdate: no completion, no further writes, and the chained tween starts.
    int completes = 0;
    auto first = tweenX(8, 1,
                        {.onUpdate =
                             [&](FlxTween& t) {
                                 if (box->x >= 4) t.cancel();
                             },
                         .onComplete = [&](FlxTween&) { ++completes; }});
    bool chainedRan = false;
    first->then(manager.num(0, 1, 0.25, {.onComplete = [&](FlxTween&) { chainedRan = true; }}));
    xs(8, 0.25);
    EXPECT_DOUBLE_EQ(box->x, 4);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(chainedRan);
    EXPECT_EQ(manager.size(), 0u);

    // From onComplete of a ping-pong: it stops there.
    completes = 0;
    tweenX(0, 0.25,
           {.onComplete = [&](FlxTween& t) { ++completes, t.cancel(); }, .type = FlxTween::PINGPONG});
    xs(4, 0.25);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(manager.size(), 0u);

    // cancelChain keeps the chained tweens from starting.
    chainedRan = false;
    auto head = tweenX(1, 1, {.onUpdate = [&](FlxTween& t) { t.cancelChain(); }});
    head->then(manager.num(0, 1, 0.25, {.onStart = [&](FlxTween&) { chainedRan = true; }}));
    xs(4, 0.25);
    EXPECT_FALSE(chainedRan);
    EXPECT_EQ(manager.size(), 0u);
}

TEST_F(TweenFixture, ChainedTweenCapturesWhenItStarts) {
    auto first = tweenX(4, 0.5);
    // The second starts from where the first left x, after a wait of 0.25 s.
    first->wait(0.25)->then(tweenX(0, 0.5));
    EXPECT_EQ(manager.size(), 1u);
    EXPECT_EQ(xs(6, 0.25), (std::vector<double>{2, 4, 4, 2, 0, 0}));
    EXPECT_EQ(manager.size(), 0u);
}

TEST_F(TweenFixture, TweensMadeDuringAnUpdateMoveInTheSameStep) {
    bool made = false;
    std::vector<double> seen;
    manager.num(0, 1, 10, {.onUpdate = [&](FlxTween&) {
                    if (made) return;
                    made = true;
                    manager.num(0, 8, 1, {}, [&](double v) { seen.push_back(v); });
                }});
    manager.update(0.25);
    EXPECT_EQ(seen, (std::vector<double>{2}));
}

TEST_F(TweenFixture, NumTweenReportsTheStartDuringTheDelay) {
    std::vector<double> seen;
    manager.num(10, 20, 0.5, {.startDelay = 0.25}, [&](double v) { seen.push_back(v); });
    for (int i = 0; i < 4; ++i) manager.update(0.25);
    EXPECT_EQ(seen, (std::vector<double>{10, 15, 20}));
}

TEST_F(TweenFixture, LaterTweenOfAFieldWins) {
    tweenX(100, 1);
    tweenX(-100, 1);
    manager.update(0.5);
    // The second read its start (50) after the first wrote it in the same step.
    EXPECT_DOUBLE_EQ(box->x, -25);
}

TEST_F(TweenFixture, CancelAndCompleteTweensOfAnObject) {
    auto other = make<Box>();
    auto onOther = manager.tweenFields(other, {}, 1);
    auto xTween = tweenX(4, 1);
    auto yTween = manager.tweenFields(box, fields({{"y", 4}}), 1);
    manager.cancelTweensOf(box, {"y"});
    EXPECT_EQ(manager.size(), 2u);
    EXPECT_FALSE(yTween->active);

    int completes = 0;
    xTween->onComplete = [&](FlxTween&) { ++completes; };
    manager.completeTweensOf(box);
    EXPECT_DOUBLE_EQ(box->x, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(manager.size(), 1u);
    EXPECT_TRUE(onOther->active);
    manager.cancelTweensOf(other);
    EXPECT_EQ(manager.size(), 0u);
}

TEST_F(TweenFixture, GoneTargetIsLeftAlone) {
    int completes = 0;
    std::weak_ptr<Box> watch = box;
    Box* raw = box.get();
    auto tween =
        manager.tweenFields(box, {{"x", [raw] { return raw->x; }, [raw](double v) { raw->x = v; }, 4}}, 0.5,
                            {.onComplete = [&](FlxTween&) { ++completes; }});
    box.reset();
    ASSERT_TRUE(watch.expired());
    manager.update(0.25);
    manager.update(0.25);
    // Never written (the accessors would touch freed memory), but the clock and callbacks still run.
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, Percent) {
    auto tween = tweenX(4, 2, {.startDelay = 1});
    manager.update(2);
    EXPECT_DOUBLE_EQ(tween->getPercent(), 0.5);
    tween->setPercent(0.75);
    manager.update(0);
    EXPECT_DOUBLE_EQ(box->x, 3);
}

TEST(FlxTweenGlobal, StateSwitchDropsEveryTween) {
    FlxTweenManager& global = FlxTween::globalManager();
    int calls = 0;
    auto kept = FlxTween::num(0, 1, 1, {.onComplete = [&](FlxTween&) { ++calls; }});
    FlxTween::num(0, 1, 1, {.type = FlxTween::LOOPING}, [&](double) { ++calls; });
    ASSERT_EQ(global.size(), 2u);
    global.onStateSwitch();
    EXPECT_EQ(global.size(), 0u);
    EXPECT_TRUE(kept->isDestroyed());
    global.update(2);
    EXPECT_EQ(calls, 0);
}
