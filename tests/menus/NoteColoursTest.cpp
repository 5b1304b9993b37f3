// The note colours page: taps and holds, the bounds per value, reset by mode, wrapping, the accept
// gate, and the numbers' centring offsets.
#include "content/ClientPrefs.h"
#include "menus/NotesSubState.h"
#include "sprites/ColorSwap.h"
#include "widgets/Alphabet.h"

#include "core/FlxTypedGroup.h"

#include "OptionsFixture.h"

#include <gtest/gtest.h>

namespace {

class NoteColoursTest : public OptionsFixture {
protected:
    static int value(int lane, int type) { return ClientPrefs::arrowHSV[size_t(lane)][size_t(type)]; }
    static Alphabet& number(NotesSubState& page, int lane, int type) {
        return *page.grpNumbers->members[size_t(lane * 3 + type)];
    }
};

} // namespace

TEST_F(NoteColoursTest, TapsStepByOneHoldsSlideAndValuesStopAtTheirBounds) {
    auto h = openOptions();
    auto* page = openPage<NotesSubState>(*h);
    ASSERT_NE(page, nullptr);
    press(*h, FlxKey::ENTER);
    ASSERT_TRUE(page->changingNote);
    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(value(0, 0), 1);
    EXPECT_DOUBLE_EQ(page->shaderArray[0]->hue(), 1.0 / 360);
    press(*h, FlxKey::LEFT);
    press(*h, FlxKey::LEFT);
    EXPECT_EQ(value(0, 0), -1);
    // Half a second, then 90 a second for the hue.
    hold(*h, FlxKey::RIGHT, 60);
    EXPECT_NEAR(value(0, 0), -1 + 90 * 0.5, 3);
    hold(*h, FlxKey::RIGHT, 300);
    EXPECT_EQ(value(0, 0), 180);
    EXPECT_EQ(number(*page, 0, 0).text, "180");

    press(*h, FlxKey::ESCAPE); // back to choosing
    EXPECT_FALSE(page->changingNote);
    press(*h, FlxKey::RIGHT); // saturation
    press(*h, FlxKey::ENTER);
    hold(*h, FlxKey::LEFT, 60);
    EXPECT_NEAR(value(0, 1), -(1 + 50 * 0.5), 3);
    hold(*h, FlxKey::LEFT, 300);
    EXPECT_EQ(value(0, 1), -100);
    EXPECT_DOUBLE_EQ(page->shaderArray[0]->saturation(), -1);

    // Reset while editing zeroes the edited value only; while choosing, the whole lane.
    press(*h, FlxKey::R);
    EXPECT_EQ(value(0, 1), 0);
    EXPECT_EQ(value(0, 0), 180);
    press(*h, FlxKey::ENTER); // accept leaves editing too
    EXPECT_FALSE(page->changingNote);
    ClientPrefs::arrowHSV[0][2] = 40;
    press(*h, FlxKey::R);
    EXPECT_EQ(ClientPrefs::arrowHSV[0], (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(number(*page, 0, 0).text, "0");
}

TEST_F(NoteColoursTest, SelectionWrapsAndIsKeptAndTheOpeningAcceptIsIgnored) {
    auto h = openOptions();
    auto* page = openPage<NotesSubState>(*h, 1);
    press(*h, FlxKey::ENTER);
    EXPECT_FALSE(page->changingNote) << "the accept gate";
    press(*h, FlxKey::UP);
    EXPECT_EQ(NotesSubState::curSelected, 3);
    press(*h, FlxKey::LEFT);
    EXPECT_EQ(NotesSubState::typeSelected, 2);
    EXPECT_EQ(number(*page, 3, 2).alpha, 1);
    EXPECT_EQ(number(*page, 0, 0).alpha, 0.6);
    EXPECT_EQ(page->grpNotes->members[3]->scale.x, 1);
    EXPECT_EQ(page->grpNotes->members[0]->scale.x, 0.75);
    press(*h, FlxKey::ENTER);
    EXPECT_TRUE(page->changingNote);
    EXPECT_EQ(page->grpNotes->members[0]->alpha, 0) << "only the edited lane shows";
    press(*h, FlxKey::ESCAPE);
    press(*h, FlxKey::ESCAPE);
    h->step(1);
    EXPECT_EQ(h->stateAs<OptionsState>()->subState, nullptr);
    page = openPage<NotesSubState>(*h);
    EXPECT_EQ(NotesSubState::curSelected, 3);
    EXPECT_EQ(NotesSubState::typeSelected, 2);
}

TEST_F(NoteColoursTest, EveryNumberIsCentredFromTheStartAndNegativesStandFurtherLeft) {
    ClientPrefs::arrowHSV = {{100, -5, 10}, {0, 0, 0}, {-100, 0, 0}, {0, 0, 7}};
    auto h = openOptions();
    auto* page = openPage<NotesSubState>(*h);
    ASSERT_NE(page, nullptr);
    const std::pair<std::pair<int, int>, double> offsets[] = {
        {{0, 0}, 40}, {{0, 1}, 30}, {{0, 2}, 20}, {{2, 0}, 70}, {{3, 2}, 0}};
    for (const auto& [at, offset] : offsets) {
        Alphabet& n = number(*page, at.first, at.second);
        EXPECT_DOUBLE_EQ(n.offset.x, offset) << n.text;
        // The group passes no offset on: its letters (none with an offset of its own here) carry it.
        for (const auto& letter : n.members()) EXPECT_DOUBLE_EQ(letter->offset.x, offset) << n.text;
    }
    // "-5" and "10" have two letters each: the negative one stands 10 further left.
    EXPECT_DOUBLE_EQ(number(*page, 0, 1).offset.x - number(*page, 0, 2).offset.x, 10);
}

TEST_F(NoteColoursTest, AShortSavedListGetsFourLanesOfThreeValues) {
    ClientPrefs::arrowHSV = {{10}};
    auto h = openOptions();
    auto* page = openPage<NotesSubState>(*h);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(ClientPrefs::arrowHSV.size(), 4u);
    for (const auto& lane : ClientPrefs::arrowHSV) EXPECT_EQ(lane.size(), 3u);
    EXPECT_EQ(number(*page, 0, 0).text, "10");
    EXPECT_EQ(page->grpNumbers->members.size(), 12u);
}
