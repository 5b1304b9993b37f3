/*
 * Exercises each widget of the UI kit through scripted mouse and keyboard input. Most tests use a
 * fixture that runs a KitScreen, sends input, steps the game and compares the screen's event log,
 * with take() marking where the next check begins. A pattern runs through them: input from the
 * user raises events, while changes made from code stay silent. A few tests build widgets without
 * a game to check filters, number text and list placement, and the last one compares drawn pixels.
 */
#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/HeadlessInput.h"
#include "platform/Window.h"
#include "ui/FlxUISubState.h"

#include "KitScreen.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

namespace {

// Each test gets its own running game and screen, so widget state does not carry over from one
// test to the next.
class UIKitTest : public ::testing::Test {
protected:
    Harness h{[] { return make<KitScreen>(); }};
    KitScreen* screen = nullptr;

    void SetUp() override {
        // The pointer starts away from every widget, whatever an earlier test left.
        HeadlessInput::mouseMove(600, 600);
        // The screen exists only after the game has stepped, so the pointer to it is fetched
        // afterwards.
        h.step(2);
        screen = h.stateAs<KitScreen>();
        ASSERT_NE(screen, nullptr);
        // Drops anything logged during start-up, so a test's first take() holds its own events
        // only.
        screen->take();
    }
    // A left click at (x, y): move, press, release, one frame each.
    void click(double x, double y) {
        // The move gets its own step so the widget reports the pointer over it before the press.
        // The pointer stays there afterwards, so tests that need a clean hover state move it away.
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
        // Releasing in a later step lets the game see the key held for one step, and the next call
        // then counts as a new press.
        HeadlessInput::keyUp(code);
        h.step(1);
    }
};

} // namespace

TEST_F(UIKitTest, ButtonAndCheckBoxEventsInOrder) {
    // The button starts at (10, 10), so this point is inside it.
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
        // The label's button adds its own hover and press events to the log, so the callback is
        // searched for and only the entry after it is compared.
        auto at = std::find(log.begin(), log.end(), "cb:check");
        ASSERT_NE(at, log.end());
        ASSERT_NE(at + 1, log.end());
        EXPECT_EQ(*(at + 1), std::string("click_check_box:") + (expected ? "true" : "false"));
        EXPECT_EQ(screen->checkBox->getChecked(), expected);
        // Leaving the label makes the second round start from the same hover state as the first.
        HeadlessInput::mouseMove(600, 600);
        h.step(1);
    }
    EXPECT_EQ(screen->checkBox->getText(), "Mute");
    // From code: the mark only.
    screen->take();
    // Setting the mark from code runs neither the callback nor the event, so code can load a value
    // without triggering its own handlers.
    screen->checkBox->setChecked(true);
    h.step(1);
    EXPECT_TRUE(screen->checkBox->mark->visible);
    EXPECT_TRUE(screen->take().empty());
}

TEST_F(UIKitTest, InputTextTypingEditingAndEnter) {
    auto& in = *screen->input;
    // Text sent while the field has no focus is lost; it does not turn up once the field is
    // clicked.
    HeadlessInput::text("x");
    h.step(1);
    EXPECT_EQ(in.getText(), ""); // not focused yet
    click(20, 74);
    ASSERT_TRUE(in.getHasFocus());
    screen->take();

    HeadlessInput::text("ab");
    h.step(1);
    // One piece of typed text gives two events, the specific one first and the general change
    // second, both with the whole new text.
    EXPECT_EQ(screen->take(), (Log{"input_input_text:ab", "change_input_text:ab"}));
    // The caret goes from 2 to 1, so "c" lands between the letters and the caret ends at 2, after
    // it.
    key(FlxKey::LEFT);
    HeadlessInput::text("c");
    h.step(1);
    EXPECT_EQ(in.getText(), "acb");
    EXPECT_EQ(in.getCaretIndex(), 2);
    screen->take();
    // Removes the "c" before the caret, which leaves "ab" with the caret at 1.
    key(FlxKey::BACKSPACE);
    EXPECT_EQ(screen->take(), (Log{"delete_input_text:ab", "change_input_text:ab"}));
    // With the caret at 0, Delete takes the "a" after it, and "b" remains.
    key(FlxKey::HOME);
    key(FlxKey::DELETE);
    EXPECT_EQ(screen->take(), (Log{"delete_input_text:b", "change_input_text:b"}));
    // Enter reports the text without changing it, so no change event follows.
    key(FlxKey::ENTER);
    EXPECT_EQ(screen->take(), (Log{"enter_input_text:b"}));
    EXPECT_EQ(in.getText(), "b");
    // The keys also reach the keyboard state.
    HeadlessInput::keyDown(FlxKey::A);
    h.step(1);
    // A key press alone carries no text: the field still holds "b" although A went down.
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
    // The caret was still at 0, so the "v" goes in front of the "b".
    EXPECT_EQ(in.getText(), "vb");
    // The first Backspace removes the "v" before the caret. The caret is then at 0, so the second
    // has nothing left to delete.
    HeadlessInput::keyDown(FlxKey::BACKSPACE);
    HeadlessInput::keyDown(FlxKey::BACKSPACE, true);
    HeadlessInput::keyUp(FlxKey::BACKSPACE);
    h.step(1);
    EXPECT_EQ(in.getText(), "b");

    // From code: silent. A press outside unfocuses.
    screen->take();
    in.setText("zz");
    // A caret index past the end is held to the text length, here from 99 to 2.
    in.setCaretIndex(99);
    EXPECT_EQ(in.getCaretIndex(), 2);
    click(600, 600);
    EXPECT_FALSE(in.getHasFocus());
    EXPECT_TRUE(screen->take().empty());
}

// Runs without a game: text sent to the focused field can be read back at once, with no step
// between.
TEST(FlxUIInputText, CaseFilterLengthAndMask) {
    struct Case {
        // A maxLength of 0 means no limit. The case is forced before the filter's result is seen,
        // so "A-b 2" in lower case with letters only gives "ab".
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
        // The pattern names the characters to remove, so "a1b2" becomes "ab". It is set for every
        // row but acts only under CUSTOM_FILTER: the first row keeps its "1".
        in->customFilterPattern = std::regex("[0-9]");
        in->setMaxLength(c.maxLength);
        in->setHasFocus(true);
        HeadlessInput::text(c.typed);
        EXPECT_EQ(in->getText(), c.expected) << c.typed;
        // Destroyed before the next row, so an old focused field is not left to receive the next
        // text.
        in->destroy();
    }
    auto in = make<FlxUIInputText>(0, 0, 100, "secret");
    in->setPasswordMode(true);
    EXPECT_EQ(in->getText(), "secret");
    // The base class holds the text as drawn, one star for each character, while the field's own
    // getText() keeps the real one.
    EXPECT_EQ(in->FlxText::getText(), "******");
    // Lowering the limit also cuts text that is already there.
    in->setMaxLength(2);
    EXPECT_EQ(in->getText(), "se");
    in->destroy();
}

TEST_F(UIKitTest, ModalUISubStateTakesTheEventsAndTheKeys) {
    click(20, 74);
    ASSERT_TRUE(screen->input->getHasFocus());
    // Records names only, which is enough to tell whether the sub-state or the screen below
    // received an event.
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
    // Clears what the click and the opening logged, so the empty log at the end speaks for the
    // modal alone.
    screen->take();
    // The field below keeps its focus but types nothing while the screen is not updated.
    HeadlessInput::text("q");
    h.step(1);
    EXPECT_EQ(screen->input->getText(), "");
    // Raised from code with no sender, the event goes to the open sub-state and does not reach the
    // screen as well.
    FlxUI::event("click_button", nullptr);
    EXPECT_EQ(modal->got, (std::vector<std::string>{"click_button"}));
    EXPECT_TRUE(screen->take().empty());
}

TEST_F(UIKitTest, StepperButtonsAndTyping) {
    auto& st = *screen->stepper;
    // The stepper shows one decimal, yet a whole value is written without ".0".
    EXPECT_EQ(st.text_field->getText(), "1");
    // The plus button sits right of the 25 px field.
    click(st.button_plus->x + 3, st.button_plus->y + 3);
    // One step of 0.5 from 1 gives 1.5, reported first as a click and then as a change.
    EXPECT_EQ(screen->take(), (Log{"click_numeric_stepper:1.5", "change_numeric_stepper:1.5"}));
    EXPECT_EQ(st.text_field->getText(), "1.5");
    HeadlessInput::mouseMove(600, 600);
    h.step(1);

    click(st.text_field->x + 20, st.text_field->y + 4);
    ASSERT_TRUE(st.text_field->getHasFocus());
    screen->take();
    struct Case {
        const char* text;
        double value;
    };
    // Typed whole: garbage keeps the old value, empty gives the minimum, the range clamps.
    const Case cases[] = {{"2.", 2}, {"x2", 2}, {"", 0}, {"9", 3}, {"0.25", 0.25}};
    // The rows depend on their order, since a bad text keeps the value before it: "2." gives 2,
    // "x2" leaves 2, empty gives the minimum 0, "9" is held to the maximum 3, and "0.25" is taken
    // as it is.
    for (const auto& c : cases) {
        st.text_field->setText("");
        HeadlessInput::keyDown(FlxKey::BACKSPACE); // nothing to delete: no event
        HeadlessInput::text(c.text);
        // Sending empty text changes nothing, so the field would raise no event. A "1" is put in
        // and deleted with the caret after it, which empties the field by a real edit.
        if (!*c.text) {
            st.text_field->setText("1");
            st.text_field->setCaretIndex(1);
            HeadlessInput::keyDown(FlxKey::BACKSPACE);
        }
        h.step(1);
        EXPECT_DOUBLE_EQ(st.getValue(), c.value) << c.text;
    }
    Log log = screen->take();
    // Guards the two indexes below, which look only at the events of the first row.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "edit_numeric_stepper:2");
    EXPECT_EQ(log[1], "change_numeric_stepper:2");
    // Losing the focus shows the value at its decimals; the value itself is not rounded.
    click(600, 600);
    // At one decimal 0.25 is shown as 0.3.
    EXPECT_EQ(st.text_field->getText(), "0.3");
    EXPECT_DOUBLE_EQ(st.getValue(), 0.25);
    screen->take();
    // Setting from code is clamped too: 7 becomes the maximum 3. Raising the minimum to 1 then
    // leaves it alone, and neither call logs an event.
    st.setValue(7);
    st.setMin(1);
    EXPECT_DOUBLE_EQ(st.getValue(), 3);
    EXPECT_TRUE(screen->take().empty());
}

TEST(FlxUINumericStepper, ValueText) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // The text is rounded to the given decimals and trailing zeros after the point are dropped, so
    // 2 at two decimals is "2", while 10 keeps its zero. A half rounds up, 0.125 to "0.13", and a
    // small negative gives "0" without a minus sign.
    const Case cases[] = {{1.5, 1, "1.5"}, {2, 2, "2"}, {0.125, 2, "0.13"}, {-0.01, 1, "0"}, {10, 0, "10"}};
    for (const auto& c : cases)
        EXPECT_EQ(FlxUINumericStepper::formatValue(c.value, c.decimals), c.text) << c.value;
}

TEST_F(UIKitTest, TabsSortedClickedAndSelectedSilently) {
    auto& tabs = *screen->tabs;
    ASSERT_EQ(tabs.tabs.size(), 3u);
    EXPECT_EQ(tabs.tabs[0]->name, "Charting");
    EXPECT_EQ(tabs.tabs[2]->name, "Song");
    // Three tabs share the 300 px given to resize(), so each is 100 px wide.
    EXPECT_DOUBLE_EQ(tabs.tabs[1]->x - tabs.tabs[0]->x, 100); // stretched over 300 px
    // The panel starts 2 px above the bottom of the tabs, so the two overlap.
    EXPECT_DOUBLE_EQ(tabs.back->y, tabs.tabs[0]->y + FlxUITabMenu::TAB_HEIGHT - 2);
    // The first group added selects index 0: Charting, so the Song page is hidden and inactive.
    EXPECT_EQ(tabs.getSelectedTabId(), "Charting");
    EXPECT_FALSE(screen->songPage->visible);
    EXPECT_FALSE(screen->songPage->active);
    // The page's widgets sit relative to the panel.
    EXPECT_DOUBLE_EQ(screen->songBox->x, tabs.back->x + 10);

    click(tabs.tabs[2]->x + 10, tabs.tabs[2]->y + 5);
    // The page change itself adds no second event to the click.
    EXPECT_EQ(screen->take(), (Log{"tab_menu_click:Song"}));
    EXPECT_TRUE(screen->songPage->visible);
    EXPECT_TRUE(screen->songBox->visible);
    click(screen->songBox->x + 3, screen->songBox->y + 3);
    EXPECT_TRUE(screen->songBox->getChecked());
    screen->take();

    // Indexes follow the sorted order, not the order given: Charting is 0, Note is 1 and Song is
    // 2.
    tabs.setSelectedTab(1);
    EXPECT_EQ(tabs.getSelectedTabId(), "Note");
    tabs.setSelectedTabId("Song");
    EXPECT_EQ(tabs.getSelectedTab(), 2);
    tabs.setSelectedTabId("Charting");
    h.step(1);
    // The three selections from code, by index and by id, left no event.
    EXPECT_TRUE(screen->take().empty());
    // A hidden page's box takes no clicks.
    click(screen->songBox->x + 3, screen->songBox->y + 3);
    // The box was checked before its page was hidden, so staying checked means that the click did
    // not toggle it.
    EXPECT_TRUE(screen->songBox->getChecked());
}

TEST_F(UIKitTest, WidgetsHitTestInTheirOwnZoomedCamera) {
    // A 2× camera: a point at world (x, y) shows at (2x − 640, 2y − 360) on a 1280 × 720 screen.
    auto zoomed = make<FlxCamera>(0, 0, 1280, 720, 2);
    zoomed->bgColor = 0;
    FlxG::cameras.add(zoomed, false);
    screen->button->setCameras({zoomed});
    screen->button->setPosition(400, 300);
    // Through the zoomed camera this pointer position means world (525, 332.5), which is off the
    // button.
    click(410, 305); // where it would be without the zoom
    Log missed = screen->take();
    EXPECT_EQ(std::find(missed.begin(), missed.end(), "click_button:"), missed.end());
    // Works out to (180, 250), where the zoomed camera shows world (410, 305).
    click(2 * 410 - 640, 2 * 305 - 360);
    Log log = screen->take();
    EXPECT_NE(std::find(log.begin(), log.end(), "click_button:"), log.end());
}

TEST_F(UIKitTest, DropDownPickScrollAndFocus) {
    auto& dd = *screen->dropDown;
    // The ids are indexes here, so "0" is the row labelled alpha.
    EXPECT_EQ(dd.getSelectedId(), "0");
    EXPECT_EQ(dd.header->text->getText(), "alpha");
    EXPECT_DOUBLE_EQ(dd.header->background->width, 120);
    EXPECT_DOUBLE_EQ(dd.header->background->height, 20);
    click(dd.x + 110, dd.y + 10); // the header's button
    ASSERT_TRUE(dd.isOpen());
    // The open list takes the kit's widget focus, which is given up again when it closes.
    EXPECT_EQ(FlxUI::focusedWidget(), &dd);
    // Opened down: rows stacked under the header, 20 px apart, 118 × 19, 1 px in.
    EXPECT_DOUBLE_EQ(dd.list[0]->y, dd.y + 20);
    EXPECT_DOUBLE_EQ(dd.list[2]->y, dd.y + 60);
    EXPECT_DOUBLE_EQ(dd.list[1]->width, 118);
    EXPECT_DOUBLE_EQ(dd.list[1]->height, 19);
    EXPECT_DOUBLE_EQ(dd.list[1]->x, dd.x + 1);

    // One step per frame whatever the wheel's size, clamped at both ends.
    struct Step {
        int wheel, key, expected;
    };
    // A 0 in wheel or key means that input is not sent. From 0, Up stays at 0, a wheel of -5 moves
    // one row to 1, Down moves to 2, -1 stays at 2 because the last of three rows is already on
    // top, and 3 moves back to 1.
    const Step steps[] = {{0, FlxKey::UP, 0}, {-5, 0, 1}, {0, FlxKey::DOWN, 2}, {-1, 0, 2}, {3, 0, 1}};
    for (const auto& s : steps) {
        if (s.wheel) HeadlessInput::mouseWheel(s.wheel);
        if (s.key) HeadlessInput::keyDown(s.key);
        h.step(1);
        if (s.key) HeadlessInput::keyUp(s.key);
        EXPECT_EQ(dd.currentScroll, s.expected);
    }
    // Rows scrolled past the top are parked far off the screen, and the next row takes the first
    // place under the header.
    EXPECT_DOUBLE_EQ(dd.list[0]->y, -99999);
    EXPECT_DOUBLE_EQ(dd.list[1]->y, dd.y + 20);
    screen->take();

    // While open, the page's other widgets ignore the mouse; a press outside closes the list.
    click(20, 15);
    EXPECT_FALSE(dd.isOpen());
    // Closing resets the scroll, so the list opens at its first row next time.
    EXPECT_EQ(dd.currentScroll, 0);
    EXPECT_EQ(FlxUI::focusedWidget(), nullptr);
    Log log = screen->take();
    // The press landed on the page's button, yet it only closed the list.
    EXPECT_EQ(std::find(log.begin(), log.end(), "click_button:"), log.end());
    HeadlessInput::mouseMove(600, 600);
    h.step(1);
    screen->take();

    // Picking: selection, closed list, callback with the index id, then the event.
    click(dd.x + 110, dd.y + 10);
    ASSERT_TRUE(dd.isOpen());
    // With the scroll back at 0, the second row starts 40 px below the top of the widget, so 50 px
    // falls on beta.
    click(dd.x + 30, dd.y + 50);
    EXPECT_EQ(screen->take(), (Log{"cb:1", "click_dropdown:1"}));
    EXPECT_FALSE(dd.isOpen());
    EXPECT_EQ(dd.getSelectedLabel(), "beta");
    EXPECT_EQ(dd.header->text->getText(), "beta");
}

TEST_F(UIKitTest, DropDownDataLabelsAndVisibility) {
    auto& dd = *screen->dropDown;
    // Selecting from code: first match, unknown changes nothing, silent.
    dd.setData({{"a", "same"}, {"b", "same"}, {"c", "other"}});
    // New data selects its first row.
    EXPECT_EQ(dd.getSelectedId(), "a");
    dd.setSelectedId("c");
    EXPECT_EQ(dd.getSelectedLabel(), "other");
    dd.setSelectedLabel("same");
    EXPECT_EQ(dd.getSelectedId(), "a");
    // Unknown ids and labels leave both the selection and the header as they were.
    dd.setSelectedId("zz");
    dd.setSelectedLabel("zz");
    EXPECT_EQ(dd.getSelectedId(), "a");
    EXPECT_EQ(dd.header->text->getText(), "same");
    // Relabelling the selected row leaves the header.
    dd.changeLabelByIndex(0, "renamed");
    EXPECT_EQ(dd.list[0]->getText(), "renamed");
    EXPECT_EQ(dd.header->text->getText(), "same");
    // An index past the end is ignored when relabelling and gives null when asking for a row.
    dd.changeLabelByIndex(9, "x");
    EXPECT_EQ(dd.getBtnByIndex(9), nullptr);
    EXPECT_EQ(dd.getBtnById("b"), dd.list[1]);

    // Fewer rows: the surplus is destroyed; the first row becomes the selection; the panel follows.
    auto surplus = dd.list[2];
    dd.setData({{"x", "one"}, {"y", "two"}});
    EXPECT_TRUE(surplus->destroyed);
    EXPECT_EQ(dd.list.size(), 2u);
    EXPECT_EQ(dd.getSelectedId(), "x");
    // Two rows of 20 px each.
    EXPECT_DOUBLE_EQ(dd.getPanelHeight(), 40);
    EXPECT_DOUBLE_EQ(dd.dropPanel->height, 40);
    // With no rows there is nothing to select, so the id and the header text are empty.
    dd.setData({});
    EXPECT_EQ(dd.getSelectedId(), "");
    EXPECT_EQ(dd.header->text->getText(), "");
    // Without the second argument the ids are the labels themselves, so the first one is "p" and
    // not "0".
    dd.setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray({"p", "q", "r", "s"}));
    EXPECT_EQ(dd.getSelectedId(), "p");

    // Hiding keeps an open list open.
    click(dd.x + 110, dd.y + 10);
    ASSERT_TRUE(dd.isOpen());
    dd.setVisible(false);
    h.step(1);
    dd.setVisible(true);
    h.step(1);
    EXPECT_TRUE(dd.isOpen());
    EXPECT_TRUE(dd.list[3]->visible);
    // The header's button works both ways: a click while the list is open closes it and hides the
    // rows.
    click(dd.x + 110, dd.y + 10);
    EXPECT_FALSE(dd.isOpen());
    EXPECT_FALSE(dd.list[3]->visible);
}

TEST(FlxUIDropDownMenuCustom, DirectionAndScreenEdge) {
    // The height is global and other tests share it, so it is put back at the end.
    int savedHeight = FlxG::height;
    FlxG::height = 720;
    auto rows = FlxUIDropDownMenuCustom::makeStrIdLabelArray({"a", "b", "c"});
    // y + (rows + 1) × 20 = 700 + 80 exceeds 720.
    auto dd = make<FlxUIDropDownMenuCustom>(0, 700, rows);
    EXPECT_TRUE(dd->exceedsHeight());
    EXPECT_FALSE(dd->dropsUp()); // Down by default
    // Down ignores the screen edge: the panel starts right under the 20 px header, at 700 + 20.
    EXPECT_DOUBLE_EQ(dd->dropPanel->y, 720);
    dd->setDropDirection(FlxUIDropDownMenuDropDirection::Automatic);
    EXPECT_TRUE(dd->dropsUp());
    // Opening upwards puts three rows of 20 px above the header: 700 - 60 = 640.
    EXPECT_DOUBLE_EQ(dd->dropPanel->y, 640);
    EXPECT_DOUBLE_EQ(dd->list[0]->y, 640);
    auto high = make<FlxUIDropDownMenuCustom>(0, 10, rows);
    high->setDropDirection(FlxUIDropDownMenuDropDirection::Automatic);
    // Here 10 + 80 = 90 fits on the screen, so Automatic opens downwards.
    EXPECT_FALSE(high->dropsUp());
    // Up is obeyed even where there is room below.
    high->setDropDirection(FlxUIDropDownMenuDropDirection::Up);
    EXPECT_TRUE(high->dropsUp());
    auto one =
        make<FlxUIDropDownMenuCustom>(0, 0, FlxUIDropDownMenuCustom::makeStrIdLabelArray({"only"}, true));
    EXPECT_EQ(one->getSelectedId(), "0");
    auto none = make<FlxUIDropDownMenuCustom>(0, 0);
    EXPECT_EQ(none->getSelectedId(), "");
    EXPECT_DOUBLE_EQ(none->getPanelHeight(), 0);
    for (auto* d : {&dd, &high, &one, &none}) (*d)->destroy();
    FlxG::height = savedHeight;
}

TEST(UIKitImage, TheKitDrawsItsOwnLooks) {
    Harness::Options opt;
    opt.backend = WindowMode::HEADLESS_GL;
    Harness h([] { return make<KitScreen>(); }, opt);
    // Pixels can be read only with a GL context, so a machine without one skips the test.
    if (!Window::instance().hasGL()) GTEST_SKIP() << "no offscreen GL on this machine";
    // A known colour behind the widgets lets a probe tell bare background from a drawn widget.
    FlxG::camera->bgColor = 0xFF336699;
    h.step(2);
    auto* screen = h.stateAs<KitScreen>();
    // Fires the button's handler directly, so the list opens without moving the pointer or
    // changing any hover colours.
    screen->dropDown->header->button->onUp.fire(); // open the list
    screen->input->setText("typed");
    h.step(1);
    std::string path = (h.dataDir() / "kit.png").string();
    // The picture goes through a file and is read back, so the probes check what was really drawn.
    ASSERT_TRUE(h.screenshot(path));
    auto shot = BitmapData::fromFile(path);
    ASSERT_TRUE(shot);
    struct Probe {
        int x, y;
        std::uint32_t rgb;
        const char* what;
    };
    // Points are chosen around known edges. The button and the header have a 1 px frame, so their
    // corner pixel and the one diagonally inside differ. The input text starts at x = 10 and its
    // border is drawn one pixel outside, at 9. The point at x = 150 lies to the right of the word
    // "typed".
    const Probe probes[] = {
        {5, 5, 0x336699, "the camera's background"},        {12, 12, 0xE6E6E6, "the button's face"},
        {10, 10, 0x4A4A4A, "the button's frame"},           {9, 75, 0x000000, "the input text's border"},
        {150, 75, 0xFFFFFF, "the input text's background"}, {201, 11, 0xFFFFFF, "the drop-down header"},
        {200, 10, 0x2B2B2B, "the header's frame"},          {310, 85, 0xFFFFFF, "the open list's panel"},
    };
    for (const auto& p : probes) EXPECT_EQ(shot->getPixel(p.x, p.y), p.rgb) << p.what;
}
