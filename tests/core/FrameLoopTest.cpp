/*
 * Pins down the order and timing of the game loop: state creation, switches, substates, time
 * steps, focus, reset and teardown. Most tests build a Harness around a logging state, advance it
 * with h.step(frames, milliseconds per frame), and compare either counters or the shared event
 * log. Log entries carry the game's step count, which goes up between a step's updates and the
 * draw that follows, so the update of step 0 is "@0" and its draw is "@1". Many settings are
 * statics of FlxG, so tests that change them put them back or check that a game reset does.
 */
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/FlxSubState.h"
#include "graphics/FlxCamera.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/Window.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A shared event log: "name:event@step".
std::vector<std::string>* eventLog = nullptr;

// Entries are dropped while no fixture is active or no game exists, because the step count is read
// from the running game at the moment of the call.
void note(const std::string& what) {
    if (eventLog && FlxG::game) eventLog->push_back(what + "@" + std::to_string(FlxG::game->stepCount));
}

struct LoggedState : FlxState {
    std::string name;
    int updates = 0;
    int draws = 0;
    std::vector<double> elapsedSeen;
    std::function<void()> onUpdate;
    explicit LoggedState(std::string n) : name(std::move(n)) {}
    void create() override { note(name + ":create"); }
    // The counter goes up before the callback runs, so a callback testing updates == 2 acts during
    // the second update. The callback comes last, after the base class has updated.
    void update(double elapsed) override {
        ++updates;
        elapsedSeen.push_back(elapsed);
        note(name + ":update");
        FlxState::update(elapsed);
        if (onUpdate) onUpdate();
    }
    void draw() override {
        ++draws;
        note(name + ":draw");
        FlxState::draw();
    }
    // The destroyed flag is tested before the base class runs, so a repeated destroy adds no
    // second entry to the log.
    void destroy() override {
        if (!destroyed) note(name + ":destroy");
        FlxState::destroy();
    }
};

struct LoggedSub : FlxSubState {
    std::string name;
    int creates = 0;
    std::function<void()> onUpdate;
    explicit LoggedSub(std::string n) : name(std::move(n)) {}
    void create() override {
        ++creates;
        note(name + ":create");
    }
    void update(double elapsed) override {
        note(name + ":update");
        FlxSubState::update(elapsed);
        if (onUpdate) onUpdate();
    }
};

class FrameLoop : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // The log lives in the fixture and is published through the file-level pointer. A Harness is
    // local to a test body, so it is torn down before TearDown clears the pointer and its last
    // destroy events can still be recorded.
    void SetUp() override { eventLog = &log; }
    void TearDown() override { eventLog = nullptr; }
    bool logged(const std::string& e) const { return std::find(log.begin(), log.end(), e) != log.end(); }
};

} // namespace

TEST_F(FrameLoop, FirstStateIsCreatedBeforeTheFirstFrame) {
    Harness h([] { return make<LoggedState>("A"); });
    // Building the Harness already creates the first state; no step is needed for that.
    EXPECT_EQ(log, std::vector<std::string>{"A:create@0"});
    h.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:create@0", "A:update@0", "A:draw@1"}));
}

TEST_F(FrameLoop, SwitchAppliesAtNextStepWithCreateAndFirstUpdateTogether) {
    Harness h([] { return make<LoggedState>("A"); });
    auto* a = h.stateAs<LoggedState>();
    a->onUpdate = [&] {
        // The second update belongs to step 1, because steps count from 0.
        if (a->updates == 2) FlxG::switchState(make<LoggedState>("B"));
    };
    h.step(3);
    // Requested in step 1: A is drawn once more, then step 2 switches, creates B and updates it.
    std::vector<std::string> expect = {"A:create@0",  "A:update@0", "A:draw@1",   "A:update@1", "A:draw@2",
                                       "A:destroy@2", "B:create@2", "B:update@2", "B:draw@3"};
    EXPECT_EQ(log, expect);
    EXPECT_EQ(h.stateAs<LoggedState>()->name, "B");
}

TEST_F(FrameLoop, LastSwitchRequestWinsAndSwitchToCanRefuse) {
    struct Sticky : LoggedState {
        bool allow = false;
        Sticky() : LoggedState("S") {}
        bool switchTo(const Ref<FlxState>&) override { return allow; }
    };
    Harness h([] { return make<Sticky>(); });
    auto* s = h.stateAs<Sticky>();
    // With allow still false, switchTo vetoes the request, and two further steps do not bring it
    // back.
    FlxG::switchState(make<LoggedState>("X"));
    h.step(2);
    EXPECT_EQ(h.state(), s) << "refused";
    s->allow = true;
    FlxG::switchState(make<LoggedState>("X"));
    // Both requests fall before the same step, so the second replaces the first. Two steps have
    // run by now, so X would have logged "X:create@2" had it been built.
    FlxG::switchState(make<LoggedState>("Y"));
    h.step(1);
    EXPECT_EQ(h.stateAs<LoggedState>()->name, "Y");
    EXPECT_FALSE(logged("X:create@2"));
}

TEST_F(FrameLoop, ResetStateMakesAFreshInstance) {
    Harness h([] { return make<LoggedState>("A"); });
    auto* first = h.state();
    h.step(1);
    // The reset waits for the next step, like a switch: the old instance is destroyed at count 1,
    // then the new one is created and updated once in that same step.
    FlxG::resetState();
    h.step(1);
    EXPECT_NE(h.state(), first);
    EXPECT_EQ(h.stateAs<LoggedState>()->updates, 1);
    EXPECT_TRUE(logged("A:destroy@1"));
}

TEST_F(FrameLoop, SubStateOpenedDuringUpdateRunsThatStepAndCloseAppliesNextParentUpdate) {
    Harness h([] { return make<LoggedState>("P"); });
    auto* p = h.stateAs<LoggedState>();
    auto sub = make<LoggedSub>("S");
    int opened = 0, closed = 0, openCb = 0, closeCb = 0;
    p->subStateOpened.add([&](FlxSubState*) { ++opened; });
    p->subStateClosed.add([&](FlxSubState*) { ++closed; });
    sub->openCallback = [&] { ++openCb; };
    sub->closeCallback = [&] { ++closeCb; };
    p->onUpdate = [&] {
        // Opening on the first update alone matters: the parent updates again after the substate
        // has closed, and must not open it a second time.
        if (p->updates == 1) p->openSubState(sub);
    };
    h.step(1);
    EXPECT_TRUE(logged("S:create@0"));
    EXPECT_TRUE(logged("S:update@0")) << "opened and updated in the same step";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(openCb, 1);

    // Steps 1 and 2 run with the substate open. The parent's update count stays at 1 while its
    // draw count goes from 1 to 3.
    h.step(2);
    EXPECT_EQ(p->updates, 1) << "the parent does not update under a substate";
    EXPECT_EQ(p->draws, 3) << "persistentDraw keeps drawing the parent";
    struct Member : FlxBasic {
        int draws = 0;
        void draw() override { ++draws; }
    };
    auto member = make<Member>();
    p->add(member);
    h.step(1);
    EXPECT_EQ(member->draws, 1);
    p->persistentDraw = false;
    h.step(1);
    EXPECT_EQ(member->draws, 1) << "without persistentDraw the members are hidden under the substate";
    EXPECT_TRUE(logged("S:update@4"));
    p->persistentDraw = true;

    sub->onUpdate = [&] { sub->close(); };
    h.step(1); // close requested inside the substate's update (step 5)
    EXPECT_EQ(closed, 0);
    h.step(1); // step 6: the parent's tryUpdate applies it; the parent skipped its own update first
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closeCb, 1);
    EXPECT_EQ(p->subState, nullptr);
    EXPECT_TRUE(sub->destroyed) << "destroySubStates";
    EXPECT_EQ(p->updates, 1);
    // With the substate gone since step 6, the parent gets its second update in step 7.
    h.step(1);
    EXPECT_EQ(p->updates, 2);
}

TEST_F(FrameLoop, SubStateCreatedOnlyOnFirstOpeningWhenKept) {
    Harness h([] { return make<LoggedState>("P"); });
    auto* p = h.stateAs<LoggedState>();
    // Keeping the closed substate alive is what allows the same object to be opened again in the
    // second round.
    p->destroySubStates = false;
    p->persistentUpdate = true;
    auto sub = make<LoggedSub>("S");
    // Each round takes one step to open and one to close. With persistentUpdate the parent updates
    // in both, so two rounds give the 4 updates checked below.
    for (int round = 0; round < 2; ++round) {
        p->openSubState(sub);
        h.step(1);
        EXPECT_EQ(p->subState, sub);
        p->closeSubState();
        h.step(1);
        EXPECT_EQ(p->subState, nullptr);
    }
    EXPECT_EQ(sub->creates, 1);
    EXPECT_FALSE(sub->destroyed);
    EXPECT_EQ(p->updates, 4) << "persistentUpdate keeps the parent running";
    // A closed substate asking to close again does nothing to the parent.
    sub->close();
    p->openSubState(make<LoggedSub>("T"));
    h.step(1);
    ASSERT_NE(p->subState, nullptr);
    // The substate now open is T, so a late close from S must not close it.
    sub->close();
    h.step(1);
    EXPECT_NE(p->subState, nullptr);
}

TEST_F(FrameLoop, FixedTimestepSlowFramesGiveSlowMotionAndFastFramesNoStep) {
    Harness h([] { return make<LoggedState>("A"); });
    auto* a = h.stateAs<LoggedState>();
    // The cap is 2000/60 - 1 = 32.33 ms, just short of two steps of 16.67 ms. Each 50 ms frame is
    // cut to 32.33 ms, runs one step and leaves 15.67 ms over; the rest of the time is dropped,
    // which shows as slow motion.
    h.step(10, 50); // slow frames: one 1/60 s step each, capped accumulator
    EXPECT_EQ(a->updates, 10);
    EXPECT_EQ(a->draws, 10);
    for (double e : a->elapsedSeen) EXPECT_DOUBLE_EQ(e, 1.0 / 60);

    // The 15.67 ms left over plus 8.33 ms makes 24 ms, so the first frame steps and leaves 7.33
    // ms. The second frame brings that to 15.67 ms, too little for a step, and the pattern
    // repeats: 10 steps in 20 frames.
    h.step(20, 1000.0 / 120); // a 120 Hz display: every other frame steps, all frames draw
    EXPECT_EQ(a->updates, 20);
    EXPECT_EQ(a->draws, 30);

    // The scale changes the elapsed time handed to the state, not the number of steps: one step
    // still runs, with half of 1/60 s.
    FlxG::timeScale = 0.5;
    h.step(1);
    EXPECT_DOUBLE_EQ(a->elapsedSeen.back(), 0.5 / 60);
    FlxG::timeScale = 1;
}

TEST_F(FrameLoop, AccumulatorCapAllowsTwoStepsOnlyWhenDrawRateIsLower) {
    Harness::Options opt;
    opt.drawFramerate = 30; // maxAcc = 2000/30 - 1 = 65.67 ms: up to 3 steps of 16.67
    Harness h([] { return make<LoggedState>("A"); }, opt);
    auto* a = h.stateAs<LoggedState>();
    EXPECT_NEAR(h.game().maxAccumulation(), 2000.0 / 30 - 1, 1e-9);
    // One second is cut to 65.67 ms. Three steps use 50 ms of it, and the 15.67 ms that remain are
    // too little for a fourth.
    h.step(1, 1000);
    EXPECT_EQ(a->updates, 3);

    FlxG::setDrawFramerate(60);
    EXPECT_NEAR(h.game().maxAccumulation(), 2000.0 / 60 - 1, 1e-9);
    // The formula alone would give 32.33 ms here, and an accumulator held below 50 ms could never
    // pay for a step.
    FlxG::setUpdateFramerate(20); // stepMS 50 > maxAcc: the cap rises to one step
    EXPECT_DOUBLE_EQ(h.game().maxAccumulation(), 50);
}

TEST_F(FrameLoop, VariableTimestepCapsElapsed) {
    Harness h([] { return make<LoggedState>("A"); });
    auto* a = h.stateAs<LoggedState>();
    // Without the fixed step each frame gives one update with its real duration. 25 ms passes
    // through as 0.025, and 500 ms is cut to the 0.1 s limit. The time scale is applied after the
    // cut, so the third update gets 0.1 * 2 = 0.2.
    FlxG::fixedTimestep = false;
    h.step(1, 25);
    h.step(1, 500);
    FlxG::timeScale = 2;
    h.step(1, 500);
    FlxG::timeScale = 1;
    FlxG::fixedTimestep = true;
    ASSERT_EQ(a->elapsedSeen.size(), 3u);
    EXPECT_DOUBLE_EQ(a->elapsedSeen[0], 0.025);
    EXPECT_DOUBLE_EQ(a->elapsedSeen[1], 0.1);
    EXPECT_DOUBLE_EQ(a->elapsedSeen[2], 0.2);
}

TEST_F(FrameLoop, InactiveStateHaltsTheStepIncludingSwitches) {
    Harness h([] { return make<LoggedState>("A"); });
    auto* a = h.stateAs<LoggedState>();
    // The switch is requested while the state is inactive. It stays pending through three halted
    // steps and is applied by the first step after the state is active again.
    a->active = false;
    FlxG::switchState(make<LoggedState>("B"));
    h.step(3);
    EXPECT_EQ(h.state(), a);
    EXPECT_EQ(a->updates, 0);
    a->active = true;
    h.step(1);
    EXPECT_EQ(h.stateAs<LoggedState>()->name, "B");
}

TEST_F(FrameLoop, FocusLossPausesWithAutoPause) {
    struct Focus : LoggedState {
        int lost = 0, gained = 0;
        Focus() : LoggedState("F") {}
        void onFocusLost() override { ++lost; }
        void onFocus() override { ++gained; }
    };
    Harness h([] { return make<Focus>(); });
    auto* f = h.stateAs<Focus>();
    // With autoPause on, the frames that follow neither update nor draw.
    h.game().onFocusLost();
    h.step(5);
    EXPECT_EQ(f->lost, 1);
    EXPECT_EQ(f->updates, 0);
    EXPECT_EQ(f->draws, 0);
    h.game().onFocus();
    h.step(1, 100); // the first frame back has a long elapsed: still one capped step
    EXPECT_EQ(f->gained, 1);
    EXPECT_EQ(f->updates, 1);

    FlxG::autoPause = false;
    h.game().onFocusLost();
    h.step(2);
    EXPECT_EQ(f->updates, 3) << "without autoPause the game keeps running";
    // Focus is handed back before autoPause is turned on again, so the game does not end the test
    // in the unfocused state.
    h.game().onFocus();
    FlxG::autoPause = true;
}

TEST_F(FrameLoop, GameResetRestoresDefaultsAndRestartsTheFirstState) {
    Harness h([] { return make<LoggedState>("A"); });
    auto* first = h.state();
    FlxG::timeScale = 3;
    FlxG::fixedTimestep = false;
    FlxG::maxElapsed = 1;
    // The reset is carried out by the next step, which restores the three settings, replaces the
    // state and then updates the new one once.
    FlxG::resetGame();
    h.step(1);
    EXPECT_NE(h.state(), first);
    EXPECT_EQ(FlxG::timeScale, 1);
    EXPECT_TRUE(FlxG::fixedTimestep);
    EXPECT_EQ(FlxG::maxElapsed, 0.1);
    EXPECT_EQ(h.stateAs<LoggedState>()->updates, 1);
}

TEST_F(FrameLoop, StepOrderOfSignalsInputsPluginsAndState) {
    // Writes its own name on each update, so its place in the log shows when the loop reached it.
    struct Recorder : FlxUpdatable {
        std::string name;
        explicit Recorder(std::string n) : name(std::move(n)) {}
        void update(double) override { note(name); }
        void onStateSwitch() override { note(name + ":switch"); }
    };
    Recorder input("input"), plugin("plugin");
    // The lists hold plain pointers to these locals, so both must be removed before the test
    // function returns.
    FlxG::inputs.add(&input);
    FlxG::plugins.add(&plugin);
    // add returns an id, which is the handle needed to remove the listener afterwards.
    int pre = FlxG::signals.preUpdate.add([] { note("pre"); });
    int post = FlxG::signals.postUpdate.add([] { note("post"); });
    {
        // The inner scope ends the game while the recorders are still registered, so the teardown
        // events are part of the expected log.
        Harness h([] { return make<LoggedState>("A"); });
        // Drops the entries made while the game was being built, so the comparison starts at the
        // first step.
        log.clear();
        h.step(1);
        FlxG::switchState(make<LoggedState>("B"));
        h.step(1);
    }
    FlxG::inputs.remove(&input);
    FlxG::plugins.remove(&plugin);
    FlxG::signals.preUpdate.remove(pre);
    FlxG::signals.postUpdate.remove(post);
    // At a switch the inputs and plugins are told first, then the old state is destroyed and the
    // new one created, all before preUpdate. At teardown the order differs: the state is destroyed
    // first, then the plugin is told, and the input gets no call.
    std::vector<std::string> expect = {
        "pre@0",          "input@0",         "plugin@0",    "A:update@0", "post@0",      "A:draw@1",
        "input:switch@1", "plugin:switch@1", "A:destroy@1", "B:create@1", "pre@1",       "input@1",
        "plugin@1",       "B:update@1",      "post@1",      "B:draw@2",   "B:destroy@2", "plugin:switch@2"};
    EXPECT_EQ(log, expect);
}

TEST_F(FrameLoop, RunPacesRealFramesUntilExit) {
    struct Quitter : FlxState {
        int updates = 0;
        void update(double) override {
            // The code given to exit comes back as the result of run, and no fourth update happens
            // once it has been asked for.
            if (++updates == 3) FlxG::game->exit(7);
        }
    };
    Window::instance().open(WindowMode::HEADLESS_NO_GL);
    int code = 0;
    int updates = 0;
    {
        FlxGame game(
            320, 240, [] { return make<Quitter>(); }, 60, 60, true);
        code = game.run();
        // Read while the game is still in scope, since the state belongs to it. Leaving the scope
        // also clears FlxG::game, which is checked at the end.
        updates = dynamic_cast<Quitter*>(game.state.get())->updates;
        EXPECT_GE(game.drawCount, 1);
    }
    Window::instance().close();
    EXPECT_EQ(code, 7);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(FlxG::game, nullptr);
}

TEST_F(FrameLoop, GameSizeZoomAndTheCameraAfterASwitch) {
    Window::instance().open(WindowMode::HEADLESS_NO_GL, 1280, 720);
    {
        FlxGame game(
            0, 0, [] { return make<FlxState>(); }, 2.0, 60, 60, true, false);
        game.start();
        EXPECT_EQ(FlxG::width, 1280) << "0 takes the window size";
        EXPECT_EQ(FlxG::height, 720);
        // The bounds reach 10 pixels past the screen on each side: 1280 + 20 by 720 + 20, starting
        // at -10.
        EXPECT_EQ(FlxG::worldBounds, FlxRect(-10, -10, 1300, 740));
        ASSERT_TRUE(FlxG::camera);
        // The zoom is the window fit, which the renderer applies; the cameras do not apply it again.
        EXPECT_EQ(game.zoom(), 2);
        EXPECT_EQ(FlxG::camera->getZoom(), 1);
        FlxG::camera->bgColor = 0xFF112233;
        auto old = FlxG::camera;
        FlxG::switchState(make<FlxState>());
        // One frame is enough to apply the pending switch.
        game.onEnterFrame();
        EXPECT_NE(FlxG::camera, old) << "a switch makes a fresh camera";
        EXPECT_EQ(FlxG::camera->bgColor, 0xFF112233u) << "keeping the main camera's colour";
        EXPECT_EQ(FlxG::camera->getZoom(), 1);
    }
    Window::instance().close();
}

TEST_F(FrameLoop, DevicesAndManagersComeFirstWhateverRegisteredEarlier) {
    struct Early : FlxUpdatable {
        void update(double) override {}
    } early;
    // Registered before the game exists, to show that starting a game still puts its own entries
    // at the front of both lists.
    FlxG::inputs.add(&early);
    FlxG::plugins.add(&early);
    {
        Harness h([] { return make<FlxState>(); });
        // Gives the position of an entry in the list, or the list's size when it is not there.
        auto after = [](const std::vector<FlxUpdatable*>& l, FlxUpdatable* u) {
            return std::find(l.begin(), l.end(), u) - l.begin();
        };
        ASSERT_GE(FlxG::inputs.list.size(), 4u);
        EXPECT_EQ(FlxG::inputs.list[0], &FlxG::keys);
        EXPECT_EQ(FlxG::inputs.list[1], &FlxG::mouse);
        EXPECT_EQ(FlxG::inputs.list[2], &FlxG::gamepads);
        EXPECT_GE(after(FlxG::inputs.list, &early), 3);
        ASSERT_GE(FlxG::plugins.list.size(), 3u);
        EXPECT_EQ(FlxG::plugins.list[0], &FlxTimer::globalManager());
        EXPECT_EQ(FlxG::plugins.list[1], &FlxTween::globalManager());
        EXPECT_GE(after(FlxG::plugins.list, &early), 2);
    }
    FlxG::inputs.remove(&early);
    FlxG::plugins.remove(&early);
}

TEST_F(FrameLoop, ResetStateRemakesTheClassThatWasSwitchedTo) {
    struct Second : LoggedState {
        Second() : LoggedState("second") {}
    };
    Harness h([] { return make<LoggedState>("A"); });
    FlxG::switchState(make<Second>());
    h.step(1);
    auto* first = h.stateAs<Second>();
    ASSERT_NE(first, nullptr);
    FlxG::resetState();
    h.step(1);
    // Rebuilding from the factory given to the Harness would produce a plain LoggedState, and this
    // cast would then give null.
    EXPECT_NE(h.stateAs<Second>(), nullptr);
    EXPECT_NE(h.state(), first);

    // A state passed by a base reference gets no guessed factory; resetState leaves it in place.
    Ref<FlxState> plain = make<Second>();
    // With no factory resetState has nothing to build from. The reference held here also keeps the
    // instance alive for the final comparison.
    plain->factory = nullptr;
    FlxG::switchState(plain);
    h.step(1);
    FlxG::resetState();
    h.step(1);
    EXPECT_EQ(h.state(), plain.get());
}
