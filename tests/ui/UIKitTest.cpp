#include "KitScreen.h"

#include "core/FlxG.h"
#include "harness/Harness.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/HeadlessInput.h"
#include "ui/FlxUISubState.h"

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

namespace {

class UIKitTest : public ::testing::Test {
protected:
    Harness h{[] { return make<KitScreen>(); }};
    KitScreen* screen = nullptr;

    void SetUp() override {
        h.step(2);
        screen = h.stateAs<KitScreen>();
        ASSERT_NE(screen, nullptr);
        screen->take();
    }
    // A left click at (x, y): move, press, release, one frame each.
    void click(double x, double y) {
        HeadlessInput::mouseMove(x, y);
        h.step(1);
        HeadlessInput::mouseDown();
        h.step(1);
        HeadlessInput::mouseUp();
        h.step(1);
    }
    void key(int code, bool repeat = false) {
        HeadlessInput::keyDown(code, repeat);
        h.step(1);
        HeadlessInput::keyUp(code);
        h.step(1);
    }
};

} // namespace

TEST_F(UIKitTest, ButtonAndCheckBoxEventsInOrder) {
    click(20, 15);
    // Released over it, the button shows its highlight again at the next step.
    EXPECT_EQ(screen->take(),
              (Log{"over_button:", "down_button:", "cb:button", "click_button:", "over_button:"}));
    HeadlessInput::mouseMove(600, 600);
    h.step(1);
    EXPECT_EQ(screen->take(), (Log{"out_button:"}));

    // A click on the label toggles the box: callback, then the box's event, then its button's click.
    for (bool expected : {true, false}) {
        click(40, 44);
        Log log = screen->take();
        auto at = std::find(log.begin(), log.end(), "cb:check");
        ASSERT_NE(at, log.end());
        ASSERT_NE(at + 1, log.end());
        EXPECT_EQ(*(at + 1), std::string("click_check_box:") + (expected ? "true" : "false"));
        EXPECT_EQ(screen->checkBox->getChecked(), expected);
        HeadlessInput::mouseMove(600, 600);
        h.step(1);
    }
    EXPECT_EQ(screen->checkBox->getText(), "Mute");
    // From code: the mark only.
    screen->take();
    screen->checkBox->setChecked(true);
    h.step(1);
    EXPECT_TRUE(screen->checkBox->mark->visible);
    EXPECT_TRUE(screen->take().empty());
}

TEST_F(UIKitTest, InputTextTypingEditingAndEnter) {
    auto& in = *screen->input;
    HeadlessInput::text("x");
    h.step(1);
    EXPECT_EQ(in.getText(), ""); // not focused yet
    click(20, 74);
    ASSERT_TRUE(in.getHasFocus());
    screen->take();

    HeadlessInput::text("ab");
    h.step(1);
    EXPECT_EQ(screen->take(), (Log{"input_input_text:ab", "change_input_text:ab"}));
    key(FlxKey::LEFT);
    HeadlessInput::text("c");
    h.step(1);
    EXPECT_EQ(in.getText(), "acb");
    EXPECT_EQ(in.getCaretIndex(), 2);
    screen->take();
    key(FlxKey::BACKSPACE);
    EXPECT_EQ(screen->take(), (Log{"delete_input_text:ab", "change_input_text:ab"}));
    key(FlxKey::HOME);
    key(FlxKey::DELETE);
    EXPECT_EQ(screen->take(), (Log{"delete_input_text:b", "change_input_text:b"}));
    key(FlxKey::ENTER);
    EXPECT_EQ(screen->take(), (Log{"enter_input_text:b"}));
    EXPECT_EQ(in.getText(), "b");
    // The keys also reach the keyboard state.
    HeadlessInput::keyDown(FlxKey::A);
    h.step(1);
    EXPECT_TRUE(FlxG::keys.pressed(FlxKey::A));
    HeadlessInput::keyUp(FlxKey::A);

    // Control+V types the "v" the OS sends no text for; a backslash types nothing; an OS repeat types.
    HeadlessInput::keyDown(FlxKey::CONTROL);
    HeadlessInput::keyDown(FlxKey::V);
    HeadlessInput::keyUp(FlxKey::V);
    HeadlessInput::keyUp(FlxKey::CONTROL);
    HeadlessInput::text("\\");
    HeadlessInput::keyDown(FlxKey::BACKSLASH);
    h.step(1);
    EXPECT_EQ(in.getText(), "vb");
    HeadlessInput::keyDown(FlxKey::BACKSPACE);
    HeadlessInput::keyDown(FlxKey::BACKSPACE, true);
    HeadlessInput::keyUp(FlxKey::BACKSPACE);
    h.step(1);
    EXPECT_EQ(in.getText(), "b");

    // From code: silent. A press outside unfocuses.
    screen->take();
    in.setText("zz");
    in.setCaretIndex(99);
    EXPECT_EQ(in.getCaretIndex(), 2);
    click(600, 600);
    EXPECT_FALSE(in.getHasFocus());
    EXPECT_TRUE(screen->take().empty());
}

TEST(FlxUIInputText, CaseFilterLengthAndMask) {
    struct Case {
        int forceCase, filter, maxLength;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {FlxUIInputText::UPPER_CASE, FlxUIInputText::NO_FILTER, 0, "ab1", "AB1"},
        {FlxUIInputText::LOWER_CASE, FlxUIInputText::ONLY_ALPHA, 0, "A-b 2", "ab"},
        {FlxUIInputText::ALL_CASES, FlxUIInputText::ONLY_NUMERIC, 0, "1.5e3", "153"},
        {FlxUIInputText::ALL_CASES, FlxUIInputText::ONLY_ALPHANUMERIC, 0, "a_b-9", "ab9"},
        {FlxUIInputText::ALL_CASES, FlxUIInputText::CUSTOM_FILTER, 0, "a1b2", "ab"},
        {FlxUIInputText::ALL_CASES, FlxUIInputText::NO_FILTER, 3, "abcdef", "abc"},
    };
    for (const auto& c : cases) {
        auto in = make<FlxUIInputText>(0, 0, 100);
        in->forceCase = c.forceCase;
        in->filterMode = c.filter;
        in->customFilterPattern = std::regex("[0-9]");
        in->setMaxLength(c.maxLength);
        in->setHasFocus(true);
        HeadlessInput::text(c.typed);
        EXPECT_EQ(in->getText(), c.expected) << c.typed;
        in->destroy();
    }
    auto in = make<FlxUIInputText>(0, 0, 100, "secret");
    in->setPasswordMode(true);
    EXPECT_EQ(in->getText(), "secret");
    EXPECT_EQ(in->FlxText::getText(), "******");
    in->setMaxLength(2);
    EXPECT_EQ(in->getText(), "se");
    in->destroy();
}

TEST_F(UIKitTest, ModalUISubStateTakesTheEventsAndTheKeys) {
    click(20, 74);
    ASSERT_TRUE(screen->input->getHasFocus());
    struct Modal : FlxUISubState {
        std::vector<std::string> got;
        void getEvent(const std::string& name, FlxBasic*, const Dynamic&,
                      const std::vector<Dynamic>&) override {
            got.push_back(name);
        }
    };
    auto modal = make<Modal>();
    screen->openSubState(modal);
    h.step(2);
    screen->take();
    // The field below keeps its focus but types nothing while the screen is not updated.
    HeadlessInput::text("q");
    h.step(1);
    EXPECT_EQ(screen->input->getText(), "");
    FlxUI::event("click_button", nullptr);
    EXPECT_EQ(modal->got, (std::vector<std::string>{"click_button"}));
    EXPECT_TRUE(screen->take().empty());
}
