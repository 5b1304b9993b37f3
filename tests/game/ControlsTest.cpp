/*
 * Drives Controls, InputFormatter and PlayerSettings with simulated keys and pads, and compares
 * the bindings and answers that result. The fixture puts the devices at rest and swaps in the
 * default key binds before a test body runs, so expected lists such as A and LEFT for NOTE_LEFT do
 * not depend on earlier edits. Some tests read the inputs stored on an action, others send a key
 * or button down, advance one input step and read the control properties. Key binds, devices and
 * player slots are shared by the whole process, so teardown puts them back or clears them.
 */
#include "content/ClientPrefs.h"
#include "controls/Controls.h"
#include "controls/InputFormatter.h"
#include "controls/PlayerSettings.h"

#include "input/InputTestSupport.h"

#include <gtest/gtest.h>

using K = FlxKey;
using B = FlxGamepadInputID;

namespace {
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        restInputDevices();
        // The map's values are shared pointers, so this keeps the pointers and not copies of the
        // lists. Editing a list in place before the defaults are swapped in would change the saved
        // binds too.
        savedKeys = ClientPrefs::keyBinds;
        ClientPrefs::keyBinds = ClientPrefs::defaultKeyBinds();
    }
    void TearDown() override {
        restInputDevices();
        ClientPrefs::keyBinds = savedKeys;
        // Players live in static slots and would otherwise carry their controls and pad lists into
        // the next test.
        PlayerSettings::reset();
    }
    // Presses a key (or a pad button) for one step and returns the controls' answers in that step.
    static void pressKey(int key) {
        // The key is still down on return. The step turns the press into this step's "just
        // pressed" state, so the caller reads the properties before stepping again, and releases
        // the key itself.
        HeadlessInput::keyDown(key);
        inputStep();
    }
    // Counts entries, so a code bound twice gives 2. It compares the code alone and ignores the
    // device, so a key and a pad button with the same number would both be counted.
    static int count(const Controls::Action& action, int code) {
        int n = 0;
        for (const auto& input : action->inputs) n += input->inputID == code;
        return n;
    }
    ClientPrefs::KeyMap savedKeys;
};
} // namespace

TEST_F(ControlsTest, BindingSkipsNoneAddsDuplicatesAndOneUnbindRemovesAll) {
    Controls controls("player0");
    controls.bindKeys(Control::UI_LEFT, {K::NONE, K::A});
    // One bind call feeds three actions, which differ by trigger: held, just pressed and just
    // released. Given NONE and A, each of them ends up with the single input A.
    for (const auto& action : {controls._ui_left, controls._ui_leftP, controls._ui_leftR}) {
        ASSERT_EQ(action->inputs.size(), 1u);
        EXPECT_EQ(action->inputs[0]->inputID, K::A);
    }
    EXPECT_EQ(controls._ui_left->inputs[0]->trigger, FlxInputState::PRESSED);
    EXPECT_EQ(controls._ui_leftP->inputs[0]->trigger, FlxInputState::JUST_PRESSED);
    EXPECT_EQ(controls._ui_leftR->inputs[0]->trigger, FlxInputState::JUST_RELEASED);

    controls.bindKeys(Control::UI_LEFT, {K::A});
    // Binding does not look for an existing entry, so the second A sits beside the first.
    // Unbinding A once then clears both, which is why the lists below are empty and not left with
    // one entry.
    EXPECT_EQ(count(controls._ui_leftP, K::A), 2);
    controls.unbindKeys(Control::UI_LEFT, {K::A});
    EXPECT_TRUE(controls._ui_left->inputs.empty());
    EXPECT_TRUE(controls._ui_leftR->inputs.empty());

    controls.bindKeys(Control::ACCEPT, {K::SPACE});
    EXPECT_EQ(controls._accept->inputs.size(), 1u);
    controls.bindButtons(Control::ACCEPT, 0, {-1}); // -1 is not skipped for buttons
    EXPECT_EQ(count(controls._accept, -1), 1);

    controls.bindKeys(Control::NOTE_LEFT, {K::A});
    controls.replaceBinding(Control::NOTE_LEFT, Device::Keys, K::A, K::A); // equal: nothing
    EXPECT_EQ(count(controls._note_leftP, K::A), 1);
    // The new code comes before the old one: J goes in and A goes out. Swapping the two arguments
    // would ask for the opposite change.
    controls.replaceBinding(Control::NOTE_LEFT, Device::Keys, K::J, K::A);
    EXPECT_EQ(count(controls._note_left, K::A), 0);
    EXPECT_EQ(count(controls._note_leftR, K::J), 1);
    EXPECT_EQ(controls.getInputsFor(Control::NOTE_LEFT, Device::Keys), std::vector<int>{K::J});
}

TEST_F(ControlsTest, SoloFollowsTheBindingsAndResetControlsDuplication) {
    Controls controls("player0", KeyboardScheme::Solo);
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::Solo);
    EXPECT_EQ(controls.getInputsFor(Control::NOTE_LEFT, Device::Keys), (std::vector<int>{K::A, K::LEFT}));
    EXPECT_TRUE(controls.getInputsFor(Control::RESET, Device::Keys) == std::vector<int>{K::R});
    // With false the current bindings stay and the Solo keys are added on top, so A is there
    // twice. Without the argument the old keys are dropped first and the count is back to 1.
    controls.setKeyboardScheme(KeyboardScheme::Solo, false);
    EXPECT_EQ(count(controls._note_left, K::A), 2);
    controls.setKeyboardScheme(KeyboardScheme::Solo);
    EXPECT_EQ(count(controls._note_left, K::A), 1);

    // A list of NONE only binds nothing; later list changes need the scheme again.
    ClientPrefs::keyBinds["reset"] = std::make_shared<std::vector<int>>(std::vector<int>{K::NONE, K::NONE});
    (*ClientPrefs::keyBinds["accept"])[0] = K::F;
    // Inputs are made from the lists at the time the scheme is set, so the edit from SPACE to F is
    // not seen yet. It shows after the scheme is set again below.
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::Keys), (std::vector<int>{K::SPACE, K::ENTER}));
    // The pad is added before the scheme is set again, so the later check on its A and START
    // buttons proves that resetting the keyboard leaves pad inputs alone.
    controls.addDefaultGamepad(0);
    controls.setKeyboardScheme(KeyboardScheme::Solo);
    EXPECT_TRUE(controls.getInputsFor(Control::RESET, Device::Keys).empty());
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::Keys), (std::vector<int>{K::F, K::ENTER}));
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::gamepad(0)), (std::vector<int>{B::A, B::START}));

    controls.setKeyboardScheme(KeyboardScheme::None); // keyboard gone, pads kept
    EXPECT_TRUE(controls.getInputsFor(Control::ACCEPT, Device::Keys).empty());
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::gamepad(0)).size(), 2u);
}

// Checks the two halves of a shared keyboard. A key must switch on the listed properties and no
// others from the checked set; W belongs to the first half, so the second half must answer nothing
// to it.
TEST_F(ControlsTest, SplitLayoutsAnswerTheirKeys) {
    struct Case {
        bool first;
        int key;
        std::vector<const char*> on; // properties true in the step the key goes down
    } cases[] = {
        {true, K::W, {"UI_UP", "UI_UP_P", "NOTE_UP", "NOTE_UP_P"}},
        {true, K::ONE, {"PAUSE"}},
        {true, K::Z, {"ACCEPT"}},
        {true, K::X, {"BACK"}},
        {false, K::ENTER, {"PAUSE"}},
        {false, K::BACKSPACE, {"RESET"}},
        {false, K::O, {"ACCEPT"}},
        {false, K::W, {}},
    };
    // A property absent from this array is never checked, even when a case lists it in "on". Add a
    // name here before using it in a case.
    const char* all[] = {"UI_UP",  "UI_UP_P", "UI_UP_R", "NOTE_UP", "NOTE_UP_P",
                         "ACCEPT", "BACK",    "PAUSE",   "RESET"};
    for (const auto& c : cases) {
        // A key still held from the case before could make its properties true here as well.
        restInputDevices();
        Controls controls("duo", KeyboardScheme::duo(c.first));
        pressKey(c.key);
        for (const char* property : all) {
            // The names are compared as strings because == on two const char pointers would
            // compare addresses, and equal literals need not share one.
            bool expected = std::find_if(c.on.begin(), c.on.end(), [&](const char* p) {
                                return std::string(p) == property;
                            }) != c.on.end();
            EXPECT_EQ(controls.checkProperty(property), expected)
                << c.first << " key " << c.key << " " << property;
        }
        HeadlessInput::keyUp(c.key);
        inputStep();
    }
}

TEST_F(ControlsTest, GamepadDefaultsAndDeviceRemoval) {
    int pad = HeadlessInput::padConnect();
    Controls controls("player0");
    controls.addDefaultGamepad(0);
    // Adding the same pad again is not ignored. The list gets a second 0 and the buttons are bound
    // again, so A counts 2 on the note-down action.
    controls.addDefaultGamepad(0);
    EXPECT_EQ(controls.gamepadsAdded, (std::vector<int>{0, 0}));
    EXPECT_EQ(count(controls._note_downP, B::A), 2);
    HeadlessInput::padButton(pad, B::A, true);
    inputStep();
    // The default pad layout uses A for both ACCEPT and NOTE_DOWN, so one press answers both.
    // UI_DOWN and PAUSE must stay false.
    EXPECT_TRUE(controls.ACCEPT());
    EXPECT_TRUE(controls.NOTE_DOWN_P());
    EXPECT_FALSE(controls.UI_DOWN_P());
    EXPECT_FALSE(controls.PAUSE());

    controls.removeGamepad(); // every pad input, the list unchanged
    EXPECT_TRUE(controls._accept->inputs.empty());
    // The ids outlive their inputs: the list still holds two zeros although the pad's inputs are
    // gone. Do not read its size as proof that a pad is bound.
    EXPECT_EQ(controls.gamepadsAdded.size(), 2u);
    controls.addDefaultGamepad(1);
    // Unlike removeGamepad above, removeDevice also takes its id off the list, so 1 disappears and
    // the two zeros stay. No pad with id 1 is connected here; binding and removal go by number
    // alone.
    controls.removeDevice(Device::gamepad(1));
    EXPECT_EQ(controls.gamepadsAdded, (std::vector<int>{0, 0}));
    EXPECT_TRUE(controls._pause->inputs.empty());
}

TEST_F(ControlsTest, CopyFromFiltersByDeviceAndMergesSchemes) {
    Controls source("a", KeyboardScheme::Solo);
    source.addDefaultGamepad(1);
    source.addDefaultGamepad(2);

    Controls padOnly("b");
    // Copying a single pad appends its id without checking the list, so a 1 that is already there
    // becomes {1, 1}.
    padOnly.gamepadsAdded = {1};
    padOnly.copyFrom(source, Device::gamepad(1));
    EXPECT_EQ(padOnly.gamepadsAdded, (std::vector<int>{1, 1}));
    EXPECT_EQ(padOnly.getInputsFor(Control::ACCEPT, Device::gamepad(1)), (std::vector<int>{B::A, B::START}));
    EXPECT_TRUE(padOnly.getInputsFor(Control::ACCEPT, Device::gamepad(2)).empty());
    EXPECT_TRUE(padOnly.getInputsFor(Control::ACCEPT, Device::Keys).empty());
    EXPECT_EQ(padOnly.keyboardScheme, KeyboardScheme::None);

    Controls everything("c", KeyboardScheme::Solo);
    everything.gamepadsAdded = {2};
    everything.copyFrom(source);
    // A copy with no device named does check for ids already listed. The source has 1 and 2, the
    // target starts with 2, so 1 alone is appended and the order is {2, 1}.
    EXPECT_EQ(everything.gamepadsAdded, (std::vector<int>{2, 1}));
    EXPECT_EQ(everything.keyboardScheme, KeyboardScheme::Custom); // Solo + Solo
    // Its own two Solo keys plus every input of the source (two keys, two buttons on each of two pads).
    EXPECT_EQ(everything._accept->inputs.size(), 2u + source._accept->inputs.size());
    // The very same input objects are shared, not copied.
    EXPECT_EQ(everything._note_upR->inputs.back(), source._note_upR->inputs.back());

    Controls none("d");
    none.mergeKeyboardScheme(KeyboardScheme::None);
    EXPECT_EQ(none.keyboardScheme, KeyboardScheme::None);
    none.copyFrom(source, Device::Keys);
    // Merging into None takes over the incoming scheme as it is, so None + Solo is Solo, while
    // Solo + Solo above became Custom.
    EXPECT_EQ(none.keyboardScheme, KeyboardScheme::Solo);
    EXPECT_TRUE(none.getInputsFor(Control::ACCEPT, Device::gamepad(1)).empty());
}

TEST_F(ControlsTest, DisplayNames) {
    Controls controls("player0", KeyboardScheme::Solo);
    // The name shows the first input alone, although ENTER is bound to ACCEPT too. Keys stand in
    // square brackets and pad buttons in round ones, as "(A)" below shows.
    EXPECT_EQ(Controls::getDialogueName(controls._accept), "[SPACE]");
    EXPECT_EQ(controls.getDialogueNameFromToken("accept"), "[SPACE]");
    EXPECT_EQ(controls.getDialogueNameFromToken("no such control"), "");
    Controls pad("pad");
    pad.addDefaultGamepad(0);
    EXPECT_EQ(Controls::getDialogueName(pad._accept), "(A)");
    EXPECT_EQ(Controls::getDialogueName(Controls("empty")._back), "");
    EXPECT_FALSE(controls.checkByName("not-an-action"));
    EXPECT_EQ(controls.byName.size(), 28u);
    EXPECT_EQ(controls.getActionFromControl(Control::UI_UP), controls._ui_up);
    EXPECT_EQ(controls.getActionFromControl(Control::PAUSE), controls._pause);

    // The digit codes are tested at both ends of two runs: 48 to 57 give the plain digit and 96 to
    // 105 put a # before it, with 57 - 48 = 9 and 105 - 96 = 9. The codes -1 and 5000 both read as
    // dashes, so the text cannot tell them apart.
    struct Case {
        int key;
        const char* text;
    } cases[] = {{-1, "---"},
                 {K::BACKSPACE, "BckSpc"},
                 {48, "0"},
                 {57, "9"},
                 {96, "#0"},
                 {105, "#9"},
                 {32, "Space"},
                 {K::ESCAPE, "Escape"},
                 {K::F5, "F5"},
                 {K::A, "A"},
                 {K::GRAVEACCENT, "`"},
                 {K::PRINTSCREEN, "PrtScrn"},
                 {K::NUMPADPLUS, "#+"},
                 {K::PAGEDOWN, "PgDown"},
                 {5000, "---"},
                 {K::SHIFT, "Shift"}};
    for (const auto& c : cases) EXPECT_EQ(InputFormatter::getKeyName(c.key), c.text) << c.key;
}

TEST_F(ControlsTest, PlayersByPadCount) {
    PlayerSettings::reset();
    PlayerSettings::init();
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    EXPECT_FALSE(PlayerSettings::player2);
    EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, KeyboardScheme::Solo);
    EXPECT_TRUE(PlayerSettings::player1->controls->gamepadsAdded.empty());
    EXPECT_EQ(PlayerSettings::player1->controls->name, "player0");

    HeadlessInput::padConnect();
    auto first = PlayerSettings::player1;
    // Calling init again keeps the same player object but adds pad 0 once more per call, hence one
    // player with {0, 0}.
    PlayerSettings::init();
    PlayerSettings::init();
    EXPECT_EQ(PlayerSettings::player1, first);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    EXPECT_EQ(first->controls->gamepadsAdded, (std::vector<int>{0, 0}));

    HeadlessInput::padConnect();
    PlayerSettings::reset();
    PlayerSettings::init();
    EXPECT_EQ(PlayerSettings::numPlayers, 2);
    ASSERT_TRUE(PlayerSettings::player2);
    EXPECT_EQ(PlayerSettings::player2->controls->keyboardScheme, KeyboardScheme::None);
    EXPECT_EQ(PlayerSettings::player2->controls->gamepadsAdded, std::vector<int>{1});
    // Player two answers neither pad 0 nor the keyboard, so a press by player one cannot act for
    // both.
    EXPECT_TRUE(PlayerSettings::player2->controls->getInputsFor(Control::ACCEPT, Device::gamepad(0)).empty());
    EXPECT_TRUE(PlayerSettings::player2->controls->getInputsFor(Control::ACCEPT, Device::Keys).empty());
}

TEST_F(ControlsTest, PadCountAndIdsDisagreeing) {
    // Two pads connect, then the first goes: one counted pad, found at slot 1 only.
    int a = HeadlessInput::padConnect();
    HeadlessInput::padConnect();
    HeadlessInput::padDisconnect(a);
    ASSERT_EQ(FlxG::gamepads.numActiveGamepads(), 1);
    PlayerSettings::reset();
    PlayerSettings::init(); // never fatal: the missing pad 0 is skipped
    // Player one looks for id 0 and finds nothing, and a count of one makes no second player, so
    // the pad at slot 1 is bound to nobody.
    EXPECT_TRUE(PlayerSettings::player1->controls->gamepadsAdded.empty());
    EXPECT_FALSE(PlayerSettings::player2);
}
