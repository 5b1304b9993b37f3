/*
 * Checks text rows, icons, scenery, checkboxes and attached widgets against exact positions and
 * animation names, without drawing anything. The fixture first resets the shared state, then fixes
 * the screen size and writes a small alphabet whose glyph sizes feed the expected numbers. Each
 * test writes what further images it needs before it makes the widget. Time passes only through
 * explicit update calls on a widget or on the global timer manager, so results do not depend on
 * the speed of the machine.
 */
#include "sprites/BGSprite.h"
#include "sprites/HealthIcon.h"
#include "widgets/Alphabet.h"
#include "widgets/AttachedSprite.h"
#include "widgets/AttachedText.h"
#include "widgets/CheckboxThingie.h"

#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"

#include "SpriteContent.h"
#include "support/OggFixture.h"

#include <algorithm>
#include <filesystem>

namespace {

class WidgetTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // The expected values derive from this size: menu rows rest at 0.48 of the height, which
        // is 345.6, and typed text wraps at 0.65 of the width, which is 832.
        FlxG::width = 1280;
        FlxG::height = 720;
        std::vector<FixtureFrame> f;
        for (char c = 'a'; c <= 'e'; ++c) {
            // 32 is the ASCII distance between the cases, so 'a' (97) becomes 'A' (65).
            std::string s(1, c), u(1, char(c - 32));
            // Lowercase, capital and bold glyphs have different widths (30, 32 and 40), so the
            // position of the next letter also tells which kind was used. Changing a size here
            // changes the expected x and y values below.
            SpriteContent::append(f, SpriteContent::seq(s + " lowercase", 1, 30, 40));
            SpriteContent::append(f, SpriteContent::seq(u + " capital", 1, 32, 50));
            SpriteContent::append(f, SpriteContent::seq(u + " bold", 1, 40, 50));
        }
        SpriteContent::append(f, SpriteContent::seq("1", 1, 20, 40));
        SpriteContent::append(f, SpriteContent::seq("bold1", 1, 24, 50));
        SpriteContent::append(f, SpriteContent::seq("_", 1, 30, 10));
        SpriteContent::append(f, SpriteContent::seq("period", 1, 10, 10));
        SpriteContent::append(f, SpriteContent::seq("PERIOD bold", 1, 12, 12));
        content.atlas("alphabet", f);
    }
    // Reads the group itself, because typed letters never enter lettersArray. The references come
    // back in group order.
    static std::vector<Ref<AlphaCharacter>> letters(Alphabet& a) {
        std::vector<Ref<AlphaCharacter>> out;
        a.forEach([&](const Ref<AlphaCharacter>& m) { out.push_back(m); });
        return out;
    }
};

TEST_F(WidgetTest, MenuRowsGlideToTheirPlaces) {
    auto selected = make<Alphabet>(0, 0, "abc", true);
    selected->isMenuItem = true;
    auto below = make<Alphabet>(0, 0, "abc", true);
    below->isMenuItem = true;
    below->targetY = 1;
    // A full second is long enough for the glide to arrive, so the checks below see the resting
    // places. One row further down adds 156 to y and 20 to x.
    selected->update(1.0);
    below->update(1.0);
    EXPECT_NEAR(selected->y, 345.6, 1e-9);
    EXPECT_NEAR(selected->x, 90, 1e-9);
    EXPECT_NEAR(below->y - selected->y, 156, 1e-9);
    EXPECT_NEAR(below->x - selected->x, 20, 1e-9);
    // The letters follow the group.
    EXPECT_NEAR(letters(*selected).front()->x, 90, 1e-9);

    auto row = make<Alphabet>(0, 0, "a");
    row->isMenuItem = true;
    row->update(1.0 / 60);
    // One step of 1/60 s covers 0.16 of the way, so a row starting at 0 reaches 55.296.
    EXPECT_NEAR(row->y, 345.6 * 0.16, 1e-9);
    row->forceX = 7;
    row->update(1.0 / 60);
    // forceX is taken at once, without a glide, hence the exact comparison.
    EXPECT_DOUBLE_EQ(row->x, 7);
}

TEST_F(WidgetTest, LaidOutTextSpacesAndSkippedCharacters) {
    // Positions are for text that starts at x = 0, so secondX is the first glyph's width plus any
    // spaces. The accented letter is two UTF-8 bytes, and its literal is split because the "a"
    // after it would otherwise be read as another hex digit. That case has one letter, so its
    // secondX is not used.
    struct Case {
        const char* text;
        bool bold;
        size_t count;
        double secondX; // x of the second letter
    } cases[] = {
        {"a  b", false, 2, 30 + 80}, // two spaces: 40 px each
        {"a\"b", false, 2, 30},      // a double quote is not drawn and leaves no gap
        {"a_b", true, 2, 40 + 40},   // "_" is a space in bold text
        {"a_b", false, 3, 30},       // and the symbol "_" otherwise
        {"\xc3\xa9"
         "a",
         false, 1, 0}, // an accented letter is skipped
    };
    for (const Case& c : cases) {
        auto text = make<Alphabet>(0, 0, c.text, c.bold);
        auto l = letters(*text);
        ASSERT_EQ(l.size(), c.count) << c.text;
        if (c.count > 1) {
            EXPECT_DOUBLE_EQ(l[1]->x, c.secondX) << c.text;
        }
        EXPECT_EQ(text->lettersArray.size(), c.count);
    }
    // Normal letters stand on the base line: y = 110 - height.
    auto text = make<Alphabet>(0, 0, "aA1");
    auto l = letters(*text);
    // The lowercase glyph is 40 high, which gives 110 - 40 = 70. The capital is 50 high and starts
    // at 60, so both end on the same line.
    EXPECT_DOUBLE_EQ(l[0]->y, 70);
    EXPECT_DOUBLE_EQ(l[1]->y, 60);
    EXPECT_EQ(l[1]->animation.name(), "A");
}

TEST_F(WidgetTest, TypedTextBreaksLinesAndSpacesHalfAsWide) {
    // Speed 0 types everything at once.
    auto typed = make<Alphabet>(0, 0, "a  b\\nc", false, true, 0);
    EXPECT_TRUE(typed->finishedText);
    auto l = letters(*typed);
    ASSERT_EQ(l.size(), 3u);
    // Typed text starts 90 px in, where text laid out at once starts at 0.
    EXPECT_DOUBLE_EQ(l[0]->x, 90);
    // The 90 start, the 30 px glyph, 3 px between letters and two spaces of 20 px make 163.
    EXPECT_DOUBLE_EQ(l[1]->x, 90 + 30 + 3 + 40);
    // The string holds a backslash followed by an n, not a newline character, and that pair is
    // what starts the new row.
    EXPECT_EQ(l[2]->row, 1);
    EXPECT_DOUBLE_EQ(l[2]->x, 90);
    EXPECT_TRUE(typed->lettersArray.empty());

    // Wrapping at the first space past 0.65 of the width (832 px); the third line lifts the text once.
    std::string longText;
    // The glyphs alone add up to 60 * 60 = 3600 px, which is well over three lines of 832 px.
    for (int i = 0; i < 60; ++i) longText += "ab ";
    auto wrapped = make<Alphabet>(0, 0, longText, false, true, 0);
    int maxRow = 0;
    for (auto& letter : letters(*wrapped)) maxRow = std::max(maxRow, letter->row);
    EXPECT_GE(maxRow, 2);
    // The text stood at 0, so a lift for each further row would have taken it below -24.
    EXPECT_DOUBLE_EQ(wrapped->y, -24);
}

TEST_F(WidgetTest, ChangeTextKeepsSpeedAndStopsTheRunningTimer) {
    auto typed = make<Alphabet>(100, 0, "abcde", false, true, 0.05);
    // This step passes the 0.1 s wait before typing, and the next one is longer than the 0.05 s
    // between letters. The text is then caught in the middle of its five letters.
    FlxTimer::globalManager().update(0.11);
    FlxTimer::globalManager().update(0.06);
    EXPECT_FALSE(typed->finishedText);
    // Typed letters are not in lettersArray, so the ones already shown stay.
    size_t before = typed->members().size();
    // No speed is given, so the 0.05 from the constructor must stay.
    typed->changeText("ab");
    EXPECT_DOUBLE_EQ(typed->typingSpeed, 0.05);
    // The new text waits its 0.1 s like a fresh one: the old timer no longer types.
    FlxTimer::globalManager().update(0.06);
    EXPECT_EQ(typed->members().size(), before);
    // 40 steps make 2.4 s, far more than the wait and two letters need. A leftover timer would
    // have had time to add letters of its own.
    for (int i = 0; i < 40; ++i) FlxTimer::globalManager().update(0.06);
    EXPECT_TRUE(typed->finishedText);
    // Only the new timer types: exactly the two new letters were added.
    EXPECT_EQ(typed->members().size() - before, 2u);
    EXPECT_EQ(typed->typeTimer, nullptr);

    auto plain = make<Alphabet>(50, 0, "abc");
    // Empty text has nothing to type and so counts as finished at once, while the speed passed
    // with it is still stored.
    plain->changeText("", 0.2);
    EXPECT_TRUE(plain->finishedText);
    EXPECT_TRUE(plain->lettersArray.empty());
    EXPECT_DOUBLE_EQ(plain->typingSpeed, 0.2);
    plain->changeText("de");
    auto l = letters(*plain);
    // Text laid out at once does replace its letters: only "de" is left of "abc" and "de", and it
    // starts at the x of the group.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(l[0]->x, 50);
}

TEST_F(WidgetTest, DialogueSoundFallsBackToTheStockSound) {
    auto bytes = ogg_fixture::encode(ogg_fixture::sine(0.05, 440, 0.5, 1, 22050), 1, 22050);
    // Written before the first lookup, since both cases below are expected to end at this file.
    content.write("assets/sounds/dialogue.ogg", std::string(bytes.begin(), bytes.end()));
    Alphabet::setDialogueSound("   ");
    auto stock = Alphabet::dialogueSoundAsset();
    // Checked first, because otherwise the comparison below could pass with two null assets.
    EXPECT_TRUE(stock);
    Alphabet::setDialogueSound("no-such-sound");
    EXPECT_EQ(Alphabet::dialogueSoundAsset(), stock);
}

TEST_F(WidgetTest, HealthIconsFallBackAndOffset) {
    content.image("icons/icon-face", 300, 150);
    // This name has no "icon-" in front, which covers the second way an icon file may be named.
    content.image("icons/big", 360, 180);
    content.image("icons/icon-dad-pixel", 300, 150);
    auto face = make<HealthIcon>("nobody");
    // The fallback swaps only the picture: the icon keeps the name it was asked for, and its
    // animation carries that name too.
    EXPECT_EQ(face->getCharacter(), "nobody");
    EXPECT_EQ(face->animation.name(), "nobody");
    EXPECT_EQ(face->frameWidth, 150);
    EXPECT_DOUBLE_EQ(face->offset.x, 0);

    auto big = make<HealthIcon>("big", true);
    // Half of the 360 px sheet is a 180 px icon, and (180 - 150) / 2 = 15 centres it on the usual
    // 150 px square.
    EXPECT_DOUBLE_EQ(big->offset.x, 15);
    EXPECT_DOUBLE_EQ(big->offset.y, 15);
    EXPECT_TRUE(big->animation.curAnim->flipX);
    big->changeIcon("dad-pixel");
    // The flip chosen in the constructor has to survive a change of icon. The "-pixel" ending
    // turns smoothing off.
    EXPECT_TRUE(big->animation.curAnim->flipX);
    EXPECT_FALSE(big->antialiasing);
    EXPECT_EQ(big->frameWidth, 150);

    auto graphic = big->getGraphic();
    // Puts a different picture under the same name. Asking for the current icon again must keep
    // the graphic that is already loaded.
    content.image("icons/icon-dad-pixel", 200, 100);
    big->changeIcon("dad-pixel");
    EXPECT_EQ(big->getGraphic(), graphic);

    FlxSprite row(10, 100);
    row.width = 200;
    face->sprTracker = &row;
    face->update(0);
    // The icon stands 10 px past the right edge of its row, 10 + 200 + 10, and 30 px above the top
    // of it.
    EXPECT_DOUBLE_EQ(face->x, 220);
    EXPECT_DOUBLE_EQ(face->y, 70);
}

TEST_F(WidgetTest, SceneryAndCrowds) {
    content.image("stage/back", 16, 16);
    std::vector<FixtureFrame> f = SpriteContent::seq("flicker", 3);
    content.atlas("stage/lights", f);
    auto still = make<BGSprite>("stage/back", 5, 6, 0.9, 0.8);
    EXPECT_FALSE(still->active);
    EXPECT_DOUBLE_EQ(still->scrollFactor.x, 0.9);
    // Scenery without an animation list is inactive, and a dance on it must be harmless because it
    // has no current animation.
    still->dance(true);
    EXPECT_EQ(still->animation.curAnim, nullptr);
    std::vector<std::string> anims{"flicker"};
    auto lights = make<BGSprite>("stage/lights", 0, 0, 1, 1, &anims, true);
    EXPECT_TRUE(lights->active);
    EXPECT_EQ(lights->idleAnim, "flicker");
    EXPECT_TRUE(lights->animation.curAnim->looped);

    std::vector<FixtureFrame> crowd = SpriteContent::seq("BG girls group", 30);
    SpriteContent::append(crowd, SpriteContent::seq("BG fangirls dissuaded", 30));
    content.atlas("weeb/bgFreaks", crowd);
    auto girls = make<BackgroundGirls>(0, 0);
    EXPECT_FALSE(girls->isPissed);
    EXPECT_EQ(girls->animation.name(), "danceLeft");
    EXPECT_EQ(girls->animation.curAnim->getCurFrame(), 0);
    EXPECT_TRUE(girls->danceDir);
    // The flag is already true while danceLeft shows, so the first call plays danceLeft again
    // instead of moving to the right half.
    girls->dance();
    EXPECT_EQ(girls->animation.name(), "danceLeft");
    auto left = girls->animation.getByName("danceLeft")->frames;
    auto right = girls->animation.getByName("danceRight")->frames;
    // The 30 frames are not split evenly here: the left half has 14 and the right one begins at
    // 15. The dancer further down has 15 in its right half.
    EXPECT_EQ(left.size(), 14u);
    EXPECT_EQ(right.front(), 15);
    content.atlas("limo/limoDancer", SpriteContent::seq("bg dancer sketch PINK", 30));
    auto dancer = make<BackgroundDancer>(0, 0);
    EXPECT_EQ(dancer->animation.name(), "danceLeft");
    dancer->dance();
    EXPECT_EQ(dancer->animation.name(), "danceRight");
    EXPECT_EQ(dancer->animation.curAnim->frames.front(), 15);
    EXPECT_EQ(dancer->animation.curAnim->frames.size(), 15u);

    girls->swapDanceType();
    EXPECT_TRUE(girls->isPissed);
    girls->swapDanceType();
    EXPECT_FALSE(girls->isPissed);
    // Two swaps bring back the first set of animations and leave the direction where the dance
    // above put it.
    EXPECT_FALSE(girls->danceDir);
}

TEST_F(WidgetTest, CheckboxRestsAndAnimatesOnChange) {
    // The "0" at the end gives "checkbox00000", so the prefix "checkbox0" does not also match the
    // "checkbox anim" and "checkbox finish" frames. "checkbox anim0" is kept apart from the
    // reverse frames in the same way.
    std::vector<FixtureFrame> f = SpriteContent::seq("checkbox0", 2);
    SpriteContent::append(f, SpriteContent::seq("checkbox anim reverse", 4));
    SpriteContent::append(f, SpriteContent::seq("checkbox anim0", 4));
    SpriteContent::append(f, SpriteContent::seq("checkbox finish", 2));
    content.atlas("checkboxanim", f);
    auto box = make<CheckboxThingie>(0, 0, true);
    // A box that is created checked goes straight to its resting picture, without playing the
    // change.
    EXPECT_EQ(box->animation.name(), "checked");
    EXPECT_DOUBLE_EQ(box->offset.x, 3);
    EXPECT_DOUBLE_EQ(box->offset.y, 12);
    box->setDaValue(true);
    EXPECT_EQ(box->animation.name(), "checked");

    box->setDaValue(false);
    EXPECT_EQ(box->animation.name(), "unchecking");
    EXPECT_DOUBLE_EQ(box->offset.x, 25);
    box->update(0.05);
    // Setting the same value again in the middle of the animation must not restart it, so the
    // frame stays above 0. A real change, below, does start from frame 0.
    box->setDaValue(false);
    int frame = box->animation.curAnim->getCurFrame();
    EXPECT_GT(frame, 0);
    box->setDaValue(true);
    EXPECT_EQ(box->animation.name(), "checking");
    EXPECT_EQ(box->animation.curAnim->getCurFrame(), 0);
    EXPECT_DOUBLE_EQ(box->offset.y, 25);
    // Ten steps outlast the four frames, so the end of the animation has to hand over to the
    // resting one.
    for (int i = 0; i < 10; ++i) box->update(1.0 / 24);
    EXPECT_EQ(box->animation.name(), "checked");
}

TEST_F(WidgetTest, AttachedWidgetsFollowTheirTracker) {
    content.image("bar", 10, 4);
    auto tracker = make<FlxSprite>(100, 200);
    tracker->alpha = 0.5;
    tracker->angle = 10;
    tracker->visible = false;
    auto frame = make<AttachedSprite>("bar");
    frame->setPosition(3, 4);
    frame->update(0);
    // With no tracker set, update leaves the sprite where it was placed.
    EXPECT_DOUBLE_EQ(frame->x, 3);
    frame->sprTracker = tracker.get();
    frame->xAdd = -4;
    frame->alphaMult = 0.5;
    frame->angleAdd = 1;
    frame->update(0);
    EXPECT_DOUBLE_EQ(frame->x, 96);
    EXPECT_DOUBLE_EQ(frame->alpha, 0.25);
    EXPECT_DOUBLE_EQ(frame->angle, 11);
    // The hidden tracker does not hide the sprite: by default position, alpha and angle are
    // followed but visibility is not.
    EXPECT_TRUE(frame->visible);

    auto label = make<AttachedText>("ab", 30, 5);
    auto row = make<Alphabet>(0, 0, "a");
    row->isMenuItem = true;
    label->sprTracker = row.get();
    for (int i = 0; i < 5; ++i) {
        // The row moves first, so the label reads the position of the same step and not the one
        // before.
        row->update(0.2);
        label->update(0.2);
    }
    EXPECT_DOUBLE_EQ(label->x, row->x + 30);
    EXPECT_DOUBLE_EQ(label->y, row->y + 5);
}

} // namespace
