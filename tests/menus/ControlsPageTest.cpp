// The controls page: where the selection starts and how it wraps, rebinding either column, the
// timeout, any key while waiting, and the reset row, which never lets a rebinding reach the defaults.
#include "content/ClientPrefs.h"
#include "menus/ControlsSubState.h"
#include "widgets/AttachedText.h"

#include "OptionsFixture.h"

#include <gtest/gtest.h>

namespace {

class ControlsPageTest : public OptionsFixture {
protected:
    // Six updates by default carry the page past the short time in which it ignores accept; the
    // gate test passes 1 to stay inside it.
    static ControlsSubState* openControls(Harness& h, int updates = 6) {
        return openPage<ControlsSubState>(h, updates);
    }
    // Returns a copy, so a list taken before a rebinding can be compared with the one after it.
    static std::vector<int> keys(const std::string& action) { return *ClientPrefs::keyBinds.at(action); }
    // Binds `key` into the selected row's current column, as the player does.
    static void rebind(Harness& h, int key) {
        press(h, FlxKey::ENTER);
        press(h, key);
    }
    // `num` counts only the rows that hold keys, unlike curSelected, which counts headers and
    // blanks as well: row 7 is number 4, after the four note rows.
    static std::string firstText(ControlsSubState& page, int num) {
        return page.grpInputs[size_t(num)]->text;
    }
    static std::string secondText(ControlsSubState& page, int num) {
        return page.grpInputsAlt[size_t(num)]->text;
    }
};

} // namespace

TEST_F(ControlsPageTest, SelectionStartsOnTheFirstKeyWrapsOverHeadersAndIsKeptBetweenOpenings) {
    auto h = openOptions();
    auto* page = openControls(*h);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->optionShit.size(), 27u);
    EXPECT_EQ(page->bindLength, 17);
    EXPECT_EQ(ControlsSubState::curSelected, 1);
    EXPECT_FALSE(ControlsSubState::curAlt);
    EXPECT_EQ(secondText(*page, 8), "---") << "reset has no second key";
    press(*h, FlxKey::UP);
    // Row 0 is a header, so going up from row 1 skips it and wraps to the last of the 27 rows.
    EXPECT_EQ(ControlsSubState::curSelected, 26) << "the reset row";
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(ControlsSubState::curSelected, 1) << "past the NOTES header";
    // Three presses reach row 4; the fourth jumps over rows 5 and 6.
    for (int i = 0; i < 4; ++i) press(*h, FlxKey::DOWN);
    EXPECT_EQ(ControlsSubState::curSelected, 7) << "past the blank and the UI header";
    press(*h, FlxKey::RIGHT);
    EXPECT_TRUE(ControlsSubState::curAlt);
    EXPECT_EQ(page->grpInputsAlt[4]->alpha, 1);
    EXPECT_EQ(page->grpInputs[4]->alpha, 0.6);
    // Full alpha is expected exactly on the unselectable rows and the selected one, so a
    // selectable row left bright fails as well.
    for (size_t i = 0; i < page->grpOptions->members.size(); ++i)
        EXPECT_EQ(page->grpOptions->members[i]->alpha == 1, page->unselectableCheck(int(i)) || int(i) == 7)
            << "headers and blanks never dim; row " << i;

    press(*h, FlxKey::ESCAPE);
    h->step(1);
    page = openControls(*h);
    // Row and column are static members, so they outlive the closed page.
    EXPECT_EQ(ControlsSubState::curSelected, 7);
    EXPECT_TRUE(ControlsSubState::curAlt);
}

TEST_F(ControlsPageTest, ABindingFillsOneColumnAndEmptiesTheOtherWhenItHoldsTheSameKey) {
    ClientPrefs::loadDefaultKeys();
    auto h = openOptions();
    auto* page = openControls(*h);
    rebind(*h, FlxKey::K);
    EXPECT_EQ(keys("note_left"), (std::vector<int>{FlxKey::K, FlxKey::LEFT}));
    EXPECT_EQ(firstText(*page, 0), "K");
    EXPECT_EQ(keys("ui_left"), (std::vector<int>{FlxKey::A, FlxKey::LEFT})) << "another action keeps its key";
    // LEFT was already in the second column. Taking it into the first empties the second to -1,
    // shown as "---", so one action never lists a key twice.
    rebind(*h, FlxKey::LEFT);
    EXPECT_EQ(keys("note_left"), (std::vector<int>{FlxKey::LEFT, -1}));
    EXPECT_EQ(secondText(*page, 0), "---");
    // Escape binds like any key while waiting, and does not leave.
    rebind(*h, FlxKey::ESCAPE);
    EXPECT_EQ(keys("note_left")[0], FlxKey::ESCAPE);
    EXPECT_EQ(h->stateAs<OptionsState>()->subState.get(), page);
    // Holds because a rebinding puts a new list into the map; writing into the old one could
    // change a default list shared with it.
    EXPECT_EQ((*ClientPrefs::defaultKeys->at("note_left")), (std::vector<int>{FlxKey::A, FlxKey::LEFT}));
}

TEST_F(ControlsPageTest, TheOpeningAcceptAndTheTimeoutChangeNothing) {
    auto h = openOptions();
    auto* page = openControls(*h, 1);
    press(*h, FlxKey::ENTER);
    EXPECT_FALSE(page->rebindingKey) << "the accept gate";
    h->step(6);
    press(*h, FlxKey::ENTER);
    ASSERT_TRUE(page->rebindingKey);
    EXPECT_EQ(page->grpInputs[0]->alpha, 0) << "the old key hides while waiting";
    const std::vector<int> before = keys("note_left");
    // Five seconds at 60 updates each, plus two to be clearly past the limit.
    h->step(5 * 60 + 2);
    EXPECT_FALSE(page->rebindingKey);
    EXPECT_EQ(page->grpInputs[0]->alpha, 1);
    EXPECT_EQ(keys("note_left"), before);
}

TEST_F(ControlsPageTest, TheResetRowRestoresTheDefaultsEveryTimeAndStaysSelected) {
    ClientPrefs::loadDefaultKeys();
    const ClientPrefs::KeyMap stock = ClientPrefs::defaultKeyBinds();
    auto h = openOptions();
    auto* page = openControls(*h);
    // The second round would expose a first reset, or a rebinding after it, that had altered the
    // defaults.
    for (int round = 0; round < 2; ++round) {
        while (ControlsSubState::curSelected != 1) press(*h, FlxKey::DOWN);
        rebind(*h, FlxKey::J);
        EXPECT_EQ(keys("note_left")[0], FlxKey::J);
        // Up from row 1 wraps to the reset row, where Enter restores the keys at once and does not
        // wait for one.
        press(*h, FlxKey::UP);
        press(*h, FlxKey::ENTER);
        EXPECT_EQ(ControlsSubState::curSelected, 26);
        for (const auto& [action, list] : stock) {
            EXPECT_EQ(keys(action), *list) << action << " after reset " << round;
            EXPECT_EQ(*ClientPrefs::defaultKeys->at(action), *list) << action;
            // Compares the shared pointers, not the contents, which the lines above have already
            // found equal.
            EXPECT_NE(ClientPrefs::keyBinds.at(action), ClientPrefs::defaultKeys->at(action)) << "a copy";
        }
        EXPECT_EQ(firstText(*page, 0), "A");
    }
    // The defaults and the bindings still share the lists nothing replaced until a rebinding.
    ClientPrefs::resetToDefaults();
    ClientPrefs::loadDefaultKeys();
    // Replacing the map entry points only keyBinds at a new list, so the default keeps W.
    ClientPrefs::keyBinds["note_up"] = std::make_shared<std::vector<int>>(std::vector<int>{FlxKey::I, -1});
    EXPECT_EQ(ClientPrefs::defaultKeys->at("note_up")->at(0), FlxKey::W);
    // Writing through the pointer changes the list both maps hold, so K appears in the defaults
    // too. Code that rebinds must therefore replace the list.
    ClientPrefs::keyBinds["note_down"]->at(0) = FlxKey::K;
    EXPECT_EQ(ClientPrefs::defaultKeys->at("note_down")->at(0), FlxKey::K);
}

TEST_F(ControlsPageTest, LeavingRebindsThePlayersInput) {
    auto h = openOptions();
    auto* page = openControls(*h);
    ASSERT_NE(page, nullptr);
    rebind(*h, FlxKey::K); // note_left
    for (int i = 0; i < 4; ++i) press(*h, FlxKey::DOWN);
    EXPECT_EQ(ControlsSubState::curSelected, 7); // ui_left
    rebind(*h, FlxKey::J);
    press(*h, FlxKey::ESCAPE);
    h->step(1);
    EXPECT_EQ(h->stateAs<OptionsState>()->subState, nullptr);
    const int before = OptionsState::curSelected;
    press(*h, FlxKey::J); // now UI left: no effect on the menu, but the binding answers
    // UI_LEFT is read while the key is still held, so the key goes down and up in separate steps
    // here. The release keeps J from staying pressed in later input.
    HeadlessInput::keyDown(FlxKey::J);
    h->step(1);
    EXPECT_TRUE(h->stateAs<OptionsState>()->controls()->UI_LEFT());
    HeadlessInput::keyUp(FlxKey::J);
    h->step(1);
    EXPECT_EQ(OptionsState::curSelected, before);
}
