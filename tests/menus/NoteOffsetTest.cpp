// The note offset screen: the delay's taps, holds, bounds and caption; the combo keys, the mouse
// drag and reset per mode; the low-quality stage; the beat reactions; and BACK to a menu that saves.
#include "content/ClientPrefs.h"
#include "menus/LoadingState.h"
#include "menus/NoteOffsetState.h"
#include "sprites/BGSprite.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "display/FlxTypedSpriteGroup.h"
#include "graphics/FlxCamera.h"
#include "input/FlxMouse.h"
#include "util/Std.h"

#include "OptionsFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test opens the note offset screen in a harness of its own, drives it with simulated keys
// and mouse, and reads the outcome from the ClientPrefs statics and from the screen's public
// fields. Starting values go into ClientPrefs before openOffsets, because the screen takes them up
// as it opens. It opens in the combo mode, and ENTER switches to the delay mode, so the keys in a
// test mean different things before and after that press. comboOffset holds two pairs, x and y of
// the rating picture and then x and y of the digits, with y growing upwards.
class NoteOffsetTest : public OptionsFixture {
protected:
    static std::unique_ptr<Harness> openOffsets() {
        auto h = std::make_unique<Harness>([] {
            saveBeforeStart({});
            return LoadingState::getNextState(make<NoteOffsetState>(), false);
        });
        h->step(50);
        return h;
    }
    static NoteOffsetState& screen(Harness& h) { return *h.stateAs<NoteOffsetState>(); }
    static std::string caption(NoteOffsetState& s) { return s.timeTxt->getText(); }
    static FlxPoint centre(const FlxObject& o) { return FlxPoint(o.x + o.width / 2, o.y + o.height / 2); }
    static void click(Harness& h, const FlxPoint& at) {
        HeadlessInput::mouseMove(at.x, at.y);
        h.step(1);
        HeadlessInput::mouseDown();
        h.step(1);
    }
};

} // namespace

TEST_F(NoteOffsetTest, TheDelayStepsHoldsStaysInItsRangeAndResetsAlone) {
    ClientPrefs::comboOffset = {5, 6, 7, 8};
    // All four combo values differ from zero and from each other, so the last check would notice R
    // in the delay mode touching one of them.
    auto h = openOffsets();
    NoteOffsetState& s = screen(*h);
    EXPECT_TRUE(s.onComboMenu);
    EXPECT_TRUE(FlxG::mouse.visible);
    press(*h, FlxKey::ENTER);
    ASSERT_FALSE(s.onComboMenu);
    EXPECT_TRUE(s.timeTxt->visible);
    EXPECT_FALSE(s.rating->visible);
    EXPECT_FALSE(FlxG::mouse.visible);
    EXPECT_EQ(s.changeModeText->getText(), "< NOTE/BEAT DELAY (PRESS ACCEPT TO SWITCH) >");

    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(ClientPrefs::noteOffset, 1);
    EXPECT_EQ(caption(s), "Current offset: 1 ms");
    // The hold starts from 2: 1 from the earlier tap and 1 from the step this new press makes at
    // once. Of the 60 frames, the second half slides at 100 a second, which gives about 52.
    HeadlessInput::keyDown(FlxKey::RIGHT);
    h->step(60);
    // 100 ms a second once half a second has passed; the caption floors, the value rounds.
    EXPECT_NEAR(s.barPercent, 2 + 100 * 0.5, 3);
    EXPECT_EQ(ClientPrefs::noteOffset, Math::round(s.barPercent));
    // With barPercent at 51.6, for instance, the preference is 52 while the caption reads 51 ms,
    // so the two are checked by separate formulas.
    EXPECT_EQ(caption(s), "Current offset: " + std::to_string(Math::floor(s.barPercent)) + " ms");
    // Six more seconds at 100 a second would add 600, enough to run past the upper bound of 500
    // from any value near 52.
    h->step(360);
    HeadlessInput::keyUp(FlxKey::RIGHT);
    h->step(1);
    EXPECT_EQ(ClientPrefs::noteOffset, 500);
    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(ClientPrefs::noteOffset, 500);
    press(*h, FlxKey::R);
    EXPECT_EQ(ClientPrefs::noteOffset, 0);
    press(*h, FlxKey::LEFT);
    EXPECT_EQ(ClientPrefs::noteOffset, 0);
    EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(NoteOffsetTest, ComboKeysMoveByOneOrTenEveryKeyOfAFrameAppliesAndResetLeavesTheDelay) {
    ClientPrefs::noteOffset = 30;
    auto h = openOffsets();
    NoteOffsetState& s = screen(*h);
    press(*h, FlxKey::LEFT);
    press(*h, FlxKey::D);
    // LEFT took 1 from the picture's x and D added 1 to the digits' x, so the arrows serve the
    // first pair and the letters the second.
    EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int>{-1, 0, 1, 0}));
    HeadlessInput::keyDown(FlxKey::SHIFT);
    press(*h, FlxKey::W);
    HeadlessInput::keyUp(FlxKey::SHIFT);
    EXPECT_EQ(ClientPrefs::comboOffset[3], 10);
    // Both keys go down before a single step, so one frame has to apply both: x goes from -1 to -2
    // and y from 0 to 1.
    HeadlessInput::keyDown(FlxKey::LEFT);
    HeadlessInput::keyDown(FlxKey::UP);
    h->step(1);
    HeadlessInput::keyUp(FlxKey::LEFT);
    HeadlessInput::keyUp(FlxKey::UP);
    h->step(1);
    EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int>{-2, 1, 1, 10}));
    EXPECT_EQ(s.dumbTexts->members[1]->getText(), "[-2, 1]");
    EXPECT_EQ(s.dumbTexts->members[3]->getText(), "[1, 10]");
    press(*h, FlxKey::R);
    EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(ClientPrefs::noteOffset, 30);
}

TEST_F(NoteOffsetTest, TheMouseTakesTheDigitsFirstAndDraggingDownLowersTheShift) {
    auto h = openOffsets();
    NoteOffsetState& s = screen(*h);
    // Lay the picture over the middle of the digits.
    const FlxPoint digits = centre(*s.comboNums);
    // Moves the picture's centre onto the digits' centre. The y difference is subtracted because a
    // larger shift means higher on the screen, while screen y grows downwards.
    ClientPrefs::comboOffset[0] += int(digits.x - centre(*s.rating).x);
    ClientPrefs::comboOffset[1] -= int(digits.y - centre(*s.rating).y);
    s.repositionCombo();
    const FlxSprite& r = *s.rating;
    // The point has to lie in both boxes, or the click would prove nothing about which object is
    // taken first.
    ASSERT_TRUE(digits.x >= r.x && digits.x <= r.x + r.width && digits.y >= r.y &&
                digits.y <= r.y + r.height);
    click(*h, digits);
    // holdingObjectType is true for the digits, false for the picture and empty when nothing is
    // held.
    EXPECT_EQ(s.holdingObjectType, std::optional<bool>(true));
    HeadlessInput::mouseUp();
    h->step(1);
    EXPECT_EQ(s.holdingObjectType, std::nullopt);

    ClientPrefs::comboOffset[2] += 400; // the digits out of the way
    s.repositionCombo();
    const std::vector<int> before = ClientPrefs::comboOffset;
    // click leaves the button down, so the next mouse move is a drag until mouseUp ends it.
    click(*h, centre(*s.rating));
    EXPECT_EQ(s.holdingObjectType, std::optional<bool>(false));
    HeadlessInput::mouseMove(centre(*s.rating).x + 20, centre(*s.rating).y + 30);
    h->step(1);
    EXPECT_EQ(ClientPrefs::comboOffset[0], before[0] + 20);
    EXPECT_EQ(ClientPrefs::comboOffset[1], before[1] - 30) << "down is a smaller shift";
    HeadlessInput::mouseUp();
    h->step(1);
}

TEST_F(NoteOffsetTest, TheStageAndTheBeatReactions) {
    for (bool low : {false, true}) {
        ClientPrefs::lowQuality = low;
        auto h = openOffsets();
        NoteOffsetState& s = screen(*h);
        int scenery = 0;
        for (const auto& member : s.members)
            scenery += std::dynamic_pointer_cast<BGSprite>(member) != nullptr;
        EXPECT_EQ(scenery, low ? 2 : 5);
        // The low-quality pass is only about the count of scenery sprites.
        if (low) continue;

        press(*h, FlxKey::ENTER); // the text shows in the delay mode
        s.lastBeatHit = -1;
        // The beat is set by hand and beatHit called directly, so the reaction does not wait for
        // the song to get there.
        s.curBeat = 3;
        s.beatHit();
        EXPECT_EQ(s.beatTween, nullptr) << "beat 3 shows nothing";
        s.curBeat = 6;
        s.beatHit();
        EXPECT_DOUBLE_EQ(s.camGame->getZoom(), 1.15);
        EXPECT_EQ(s.beatText->alpha, 1);
        EXPECT_EQ(s.beatText->y, 320);
        ASSERT_NE(s.beatTween, nullptr);
        s.curBeat = 7; // nothing new until the beat after next
        h->step(20);
        EXPECT_LT(s.beatText->y, 320) << "it rises";
        EXPECT_LT(s.camGame->getZoom(), 1.15);
    }
}

TEST_F(NoteOffsetTest, BackReturnsToTheOptionsMenuWhichSavesBoth) {
    auto h = openOffsets();
    // W raises the digits' y to 1 in the combo mode, then ENTER switches and RIGHT raises the
    // delay to 1, which gives each preference a change to save.
    press(*h, FlxKey::W);
    press(*h, FlxKey::ENTER);
    press(*h, FlxKey::RIGHT);
    press(*h, FlxKey::ESCAPE);
    ASSERT_TRUE(reach<OptionsState>(*h, 120));
    EXPECT_FALSE(FlxG::mouse.visible);
    EXPECT_EQ(FlxG::save.data["noteOffset"].toInt(), 1);
    EXPECT_EQ(FlxG::save.data["comboOffset"][3].toInt(), 1);
}

TEST_F(NoteOffsetTest, AShortSavedComboOffsetGetsItsFourValues) {
    ClientPrefs::comboOffset = {3};
    auto h = openOffsets();
    // The saved 3 keeps its place and zeros fill the rest, so indexes 1 to 3 can be read.
    EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(screen(*h).dumbTexts->members[1]->getText(), "[3, 0]");
}
