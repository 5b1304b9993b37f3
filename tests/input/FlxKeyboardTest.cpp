/*
 * Checks what the game reads from the keyboard after scripted key events. HeadlessInput records a
 * key event and runs the listeners at once, and keys.update then ages the state, so a press reads
 * as just pressed after one update and as plain pressed after the next. The keyboard is global:
 * the fixture puts it to rest around each test, and listeners that capture locals are removed by
 * hand.
 */
#include "InputTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class FlxKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { restInputDevices(); }
    void TearDown() override { restInputDevices(); }
    FlxKeyboard& keys = FlxG::keys;
};

// What the game reads in a step: pressed, justPressed, justReleased.
struct Seen {
    // The defaulted comparison lets a whole reading be checked in one expectation.
    bool pressed, justPressed, justReleased;
    bool operator==(const Seen&) const = default;
};
Seen seen(int key) {
    return {FlxG::keys.pressed(key), FlxG::keys.justPressed(key), FlxG::keys.justReleased(key)};
}

} // namespace

TEST_F(FlxKeyboardTest, StatesAgeOverSteps) {
    // Both lists need one entry per step: the loop runs over expected and uses the same index for
    // the events.
    struct Case {
        const char* name;
        std::vector<std::vector<char>> eventsBeforeStep; // 'd' down, 'r' OS repeat, 'u' up
        std::vector<Seen> expected;                      // after each step's update
    };
    // A press and release before the same update shows only as justReleased; the game does not see
    // that key as pressed. An OS repeat neither renews justPressed nor ends it early.
    const Case cases[] = {
        {"press then hold",
         {{'d'}, {}, {}},
         {{true, true, false}, {true, false, false}, {true, false, false}}},
        {"press, release next step",
         {{'d'}, {'u'}, {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"press and release inside one step",
         {{'d', 'u'}, {}},
         {{false, false, true}, {false, false, false}}},
        {"OS repeat changes nothing",
         {{'d'}, {'r', 'r'}, {'r'}},
         {{true, true, false}, {true, false, false}, {true, false, false}}},
        {"repeat while just pressed keeps justPressed",
         {{'d', 'r'}, {}},
         {{true, true, false}, {true, false, false}}},
    };
    for (const auto& c : cases) {
        // The cases share key A and some end with it held, so each starts from rest.
        restInputDevices();
        for (std::size_t step = 0; step < c.expected.size(); ++step) {
            for (char e : c.eventsBeforeStep[step]) {
                if (e == 'd') HeadlessInput::keyDown(FlxKey::A);
                if (e == 'r') HeadlessInput::keyDown(FlxKey::A, true);
                if (e == 'u') HeadlessInput::keyUp(FlxKey::A);
            }
            keys.update(1.0 / 60);
            EXPECT_EQ(seen(FlxKey::A), c.expected[step]) << c.name << ", step " << step;
        }
    }
}

TEST_F(FlxKeyboardTest, AnyNoneAndArrays) {
    HeadlessInput::keyDown(FlxKey::SPACE);
    keys.update(0);
    EXPECT_TRUE(keys.justPressed(FlxKey::ANY));
    EXPECT_TRUE(keys.pressed(FlxKey::ANY));
    EXPECT_FALSE(keys.justReleased(FlxKey::ANY));
    EXPECT_TRUE(keys.anyJustPressed({FlxKey::A, FlxKey::SPACE}));
    // 300 and -7 belong to no key; in a list they match nothing and do no harm.
    EXPECT_FALSE(keys.anyJustPressed({FlxKey::A, 300, -7}));
    EXPECT_FALSE(keys.anyJustPressed({}));
    // NONE never matches, neither alone nor in a list, whatever the other keys do.
    EXPECT_FALSE(keys.justPressed(FlxKey::NONE));
    // An idle key would answer true to released, but NONE is not a key and answers false.
    EXPECT_FALSE(keys.released(FlxKey::NONE));
    EXPECT_FALSE(keys.anyJustReleased({FlxKey::NONE}));
    EXPECT_FALSE(keys.anyPressed({FlxKey::NONE, FlxKey::A}));
    EXPECT_EQ(keys.firstJustPressed(), FlxKey::SPACE);
    EXPECT_EQ(keys.firstJustReleased(), -1);
    HeadlessInput::keyDown(FlxKey::ENTER);
    keys.update(0);
    EXPECT_EQ(keys.firstPressed(), FlxKey::ENTER); // lowest code
    // SPACE has aged to plain pressed by now, so ENTER is the only key just pressed.
    EXPECT_EQ(keys.firstJustPressed(), FlxKey::ENTER);
}

TEST_F(FlxKeyboardTest, ResetReleasesHeldKeysUntilANewPress) {
    HeadlessInput::keyDown(FlxKey::W);
    keys.update(0);
    // The second update takes W past justPressed, so the reset acts on a key that is simply held.
    keys.update(0);
    keys.reset();
    keys.update(0);
    EXPECT_TRUE(keys.justReleased(FlxKey::W));
    EXPECT_FALSE(keys.pressed(FlxKey::W));
    // The OS keeps sending repeats for the still-held key: not a new press.
    HeadlessInput::keyDown(FlxKey::W, true);
    keys.update(0);
    EXPECT_FALSE(keys.pressed(FlxKey::W));
    // A real release followed by a press counts as new, even with both inside one step.
    HeadlessInput::keyUp(FlxKey::W);
    HeadlessInput::keyDown(FlxKey::W);
    keys.update(0);
    EXPECT_TRUE(keys.justPressed(FlxKey::W));
}

TEST_F(FlxKeyboardTest, ListenersSeeTheStateAlreadyRecorded) {
    std::vector<std::string> log;
    int down = keys.addKeyDownListener([&](const FlxKeyEvent& e) {
        log.push_back("down " + std::to_string(e.keyCode) + (e.repeat ? " repeat" : "") +
                      (FlxG::keys.justPressed(e.keyCode) ? " justPressed" : ""));
    });
    int up = keys.addKeyUpListener([&](const FlxKeyEvent& e) {
        log.push_back("up " + std::to_string(e.keyCode) +
                      (FlxG::keys.justReleased(e.keyCode) ? " justReleased" : ""));
    });
    HeadlessInput::keyDown(FlxKey::D);
    // After one update D would still read as just pressed. The second ages it, so the repeat below
    // is logged without that word.
    keys.update(0);
    keys.update(0); // the OS repeat delay spans several steps
    HeadlessInput::keyDown(FlxKey::D, true);
    HeadlessInput::keyUp(FlxKey::D);
    HeadlessInput::keyDown(FlxKey::NONE); // a key without an engine code still reaches the listeners
    EXPECT_EQ(log, (std::vector<std::string>{"down 68 justPressed", "down 68 repeat", "up 68 justReleased",
                                             "down -1"}));

    // A synthetic event runs the listeners but leaves the key state alone.
    log.clear();
    // A default event counts as a key down without repeat, which is why the log reads "down 74".
    FlxKeyEvent synthetic;
    synthetic.keyCode = FlxKey::J;
    keys.dispatch(synthetic);
    EXPECT_EQ(log, (std::vector<std::string>{"down 74"}));
    EXPECT_FALSE(keys.pressed(FlxKey::J));

    keys.removeKeyDownListener(down);
    keys.removeKeyUpListener(up);
    log.clear();
    // With both listeners gone, a press leaves the log empty.
    HeadlessInput::keyDown(FlxKey::D);
    EXPECT_TRUE(log.empty());
}

TEST_F(FlxKeyboardTest, ListenerMayRemoveAnotherDuringDispatch) {
    int calls = 0;
    // The first listener is added before the second has an id, so it captures this variable by
    // reference and reads the id when it runs.
    int second = 0;
    int first = keys.addKeyDownListener([&](const FlxKeyEvent&) {
        ++calls;
        keys.removeKeyDownListener(second);
    });
    second = keys.addKeyDownListener([&](const FlxKeyEvent&) { calls += 100; });
    HeadlessInput::keyDown(FlxKey::A);
    // Listeners run in the order they were added. The removed one is skipped within the same
    // dispatch; had it still run, calls would be 101.
    EXPECT_EQ(calls, 1);
    keys.removeKeyDownListener(first);
}

TEST_F(FlxKeyboardTest, DisabledIgnoresEventsAndAnswersFalse) {
    keys.enabled = false;
    HeadlessInput::keyDown(FlxKey::A);
    keys.update(0);
    // Reading after switching back on shows that the press was dropped, not just hidden while
    // disabled.
    keys.enabled = true;
    EXPECT_FALSE(keys.pressed(FlxKey::A));
}
