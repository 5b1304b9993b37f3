/*
 * Covers notes, receptors, splashes and the two shader helpers that colour or bend them. The
 * fixture writes the default note and splash skins, and tests add further skins before the object
 * that looks them up is made. Note state comes from comparing its time with
 * Conductor::songPosition, so tests set the position and call update(0). Colours flow from
 * ClientPrefs::arrowHSV through the lane number into a colour swap, and skins from
 * PlayState::SONG. The shader helpers are checked on plain numbers, with no drawing.
 */
#include "content/ClientPrefs.h"
#include "editors/ChartingState.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "sprites/ColorSwap.h"
#include "sprites/WiggleEffect.h"

#include "core/FlxTypedGroup.h"
#include "util/Json.h"

#include "SpriteContent.h"

#include <cmath>
#include <set>

namespace {

class NoteTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        content.noteSkin();
        content.splashSkin();
    }
};

// Reaching early is halved for sustain pieces: 1000 + 166 x 0.5 = 1083, so 1082 can be hit and
// 1083 cannot. The late side is the same for both: at 833 the note is 167 ms behind and counts as
// too late, while at 834 it is neither hittable nor too late.
TEST_F(NoteTest, HitWindowOfPlayerNotes) {
    // safeZoneOffset 166 at songPosition 1000: the window is (834, 1166) for heads, (834, 1083) for
    // sustain pieces; both ends are open.
    struct Case {
        double time;
        bool sustain;
        bool canBeHit;
        bool tooLate;
    } cases[] = {
        {834, false, false, false},  {835, false, true, false}, {1165, false, true, false},
        {1166, false, false, false}, {833, false, false, true}, {1082, true, true, false},
        {1083, true, false, false},  {833, true, false, true},
    };
    Conductor::songPosition = 1000;
    for (const Case& c : cases) {
        auto head = make<Note>(c.time, 0);
        Ref<Note> note = head;
        // The head is passed as the note before, since a sustain piece is built on its
        // predecessor.
        if (c.sustain) note = make<Note>(c.time, 0, head.get(), true);
        note->mustPress = true;
        note->update(0);
        EXPECT_EQ(note->canBeHit, c.canBeHit) << c.time << (c.sustain ? " sustain" : " head");
        EXPECT_EQ(note->tooLate, c.tooLate) << c.time;
        if (c.tooLate) {
            // The value is a cap, not a factor: a sustain piece that starts at alpha 0.6 also ends
            // at 0.3.
            EXPECT_DOUBLE_EQ(note->alpha, 0.3);
        }
    }
}

TEST_F(NoteTest, OpponentNotesHitThemselves) {
    Conductor::songPosition = 1000;
    // mustPress stays false, so this is an opponent's note: it is hit when the song reaches its
    // time, and canBeHit is not used for it.
    auto head = make<Note>(1001, 1);
    head->update(0);
    EXPECT_FALSE(head->wasGoodHit);
    Conductor::songPosition = 1001;
    head->update(0);
    EXPECT_TRUE(head->wasGoodHit);
    EXPECT_FALSE(head->canBeHit);

    // A sustain piece inside the early window goes once the piece before it was hit.
    auto piece = make<Note>(1050, 1, head.get(), true);
    piece->update(0);
    EXPECT_TRUE(piece->wasGoodHit);
    // This head is not updated and so stays unhit. The piece after it has the same time, 1050, as
    // the one above, which leaves the predecessor as the sole difference.
    auto unhitHead = make<Note>(5000, 1);
    auto early = make<Note>(1050, 1, unhitHead.get(), true);
    early->update(0);
    EXPECT_FALSE(early->wasGoodHit);
}

// The player's note offset is added to the chart time in play, 100 + 30 = 130. The last
// constructor argument marks an editor note, which keeps 100 so that the chart can be saved back
// unchanged, and which is not dimmed when late.
TEST_F(NoteTest, LateEditorNoteKeepsItsAlphaAndChartTime) {
    ClientPrefs::noteOffset = 30;
    auto play = make<Note>(100, 0);
    EXPECT_DOUBLE_EQ(play->strumTime, 130);
    auto editor = make<Note>(100, 0, nullptr, false, true);
    EXPECT_DOUBLE_EQ(editor->strumTime, 100);
    EXPECT_DOUBLE_EQ(editor->width, ChartingState::GRID_SIZE);
    Conductor::songPosition = 10000;
    editor->mustPress = true;
    editor->update(0);
    EXPECT_TRUE(editor->tooLate);
    EXPECT_DOUBLE_EQ(editor->alpha, 1);
}

// Each new piece is built as the end cap. Making the next one turns the piece before it into a
// hold body and stretches it to reach, so the order of construction matters.
TEST_F(NoteTest, SustainChainStretchesThePieceBefore) {
    auto head = make<Note>(0, 2);
    EXPECT_EQ(head->animation.name(), "greenScroll");
    auto first = make<Note>(150, 2, head.get(), true);
    EXPECT_EQ(first->animation.name(), "greenholdend");
    EXPECT_DOUBLE_EQ(first->alpha, 0.6);
    EXPECT_DOUBLE_EQ(first->earlyHitMult, 0.5);
    EXPECT_TRUE(first->hitsoundDisabled);
    EXPECT_FALSE(first->copyAngle);
    // Read before the second piece exists, because its constructor is what changes this scale. The
    // factor is 150 / 100 x 1.05 = 1.575.
    double before = first->scale.y;
    auto second = make<Note>(300, 2, first.get(), true);
    EXPECT_EQ(first->animation.name(), "greenhold");
    EXPECT_EQ(second->animation.name(), "greenholdend");
    EXPECT_NEAR(first->scale.y, before * 150 / 100 * 1.05, 1e-9);
    // The head is not a sustain piece, so the first piece did not stretch it.
    EXPECT_DOUBLE_EQ(head->scale.y, head->scale.x);
}

TEST_F(NoteTest, SkinFallbacksAndLaneMinusOne) {
    // A one-character chart skin is used by notes but not by receptors.
    content.noteSkin("X");
    PlayState::SONG = Dynamic::object({{"arrowSkin", "X"}, {"splashSkin", ""}});
    auto note = make<Note>(0, 0);
    auto strum = make<StrumNote>(0, 0, 0, 0);
    // The receptor needs a name longer than one character and falls back to the default sheet,
    // while the note accepts "X".
    EXPECT_EQ(strum->texture(), "NOTE_assets");
    ASSERT_TRUE(note->getFrames());
    EXPECT_GT(note->numFrames(), 0);

    // Skins inside folders keep the folder; the prefix goes around the file name only.
    content.noteSkin("skins/HURTcustom");
    PlayState::SONG = Dynamic::object({{"arrowSkin", "skins/custom"}});
    auto hurt = make<Note>(0, 0);
    // The lookup has to become "skins/HURTcustom"; a prefix put before the folder would give
    // "HURTskins/custom" and find no frames.
    hurt->setNoteType("Hurt Note");
    EXPECT_GT(hurt->numFrames(), 0);
    EXPECT_EQ(hurt->noteSplashTexture, "HURTnoteSplashes");

    // A note in lane -1 has no colour swap, frames or current animation, so code that walks all
    // notes must check for null before using them.
    auto marker = make<Note>(0, -1);
    EXPECT_FALSE(marker->colorSwap);
    EXPECT_FALSE(marker->getFrames());
    EXPECT_EQ(marker->animation.curAnim, nullptr);
}

TEST_F(NoteTest, NoteTypesApplyOnceAndColoursRefreshEveryTime) {
    content.noteSkin("HURTNOTE_assets");
    // Entries are degrees and percentages: 36 / 360 = 0.1, 50 / 100 = 0.5 and -20 / 100 = -0.2.
    // Lanes 1 and 2 have entries too short to hold a colour, and the notes made there below must
    // still build.
    ClientPrefs::arrowHSV = {{36, 50, -20}, {0}, {}, {0, 0, 0}};
    auto note = make<Note>(0, 0);
    // Has to come before the type is set, since the hurt effect on ignoreNote is taken from it;
    // the opponent's hurt note further down keeps false.
    note->mustPress = true;
    note->setNoteType("Hurt Note");
    EXPECT_TRUE(note->ignoreNote);
    EXPECT_TRUE(note->hitCausesMiss);
    EXPECT_DOUBLE_EQ(note->missHealth, 0.3);
    // The type's own zero hue replaces the lane's 0.1 on the first call.
    EXPECT_DOUBLE_EQ(note->colorSwap->hue(), 0);
    EXPECT_DOUBLE_EQ(note->noteSplashHue, 0);

    // Again: effects are not re-applied, the colour swap is refreshed from the preferences.
    note->missHealth = 0.5;
    note->setNoteType("Hurt Note");
    EXPECT_DOUBLE_EQ(note->missHealth, 0.5);
    EXPECT_DOUBLE_EQ(note->colorSwap->hue(), 0.1);
    EXPECT_DOUBLE_EQ(note->colorSwap->saturation(), 0.5);
    EXPECT_DOUBLE_EQ(note->colorSwap->brightness(), -0.2);
    EXPECT_DOUBLE_EQ(note->noteSplashBrt, -0.2);

    auto opponentHurt = make<Note>(0, 1);
    opponentHurt->setNoteType("Hurt Note");
    EXPECT_FALSE(opponentHurt->ignoreNote);

    auto gf = make<Note>(0, 2);
    gf->setNoteType("GF Sing");
    EXPECT_TRUE(gf->gfNote);
    auto silent = make<Note>(0, 3);
    silent->setNoteType("No Animation");
    EXPECT_TRUE(silent->noAnimation);
    EXPECT_EQ(ChartingState::noteTypeList.at(3), "Hurt Note");
}

// Lanes are 112 apart with a margin of 50, and player 1 starts half the screen width further
// right. In the centred layout opponent arrows move by 310, and lanes 2 and 3 by a further 640 +
// 25, to leave the middle free: lane 1 lands at 472 and lane 2 at 1249. The player's arrow gets no
// shift from placeStrum.
TEST_F(NoteTest, ReceptorsJoinTheirRowsAndTheCentredLayoutSplitsTheOpponents) {
    FlxG::width = 1280;
    struct Case {
        int player, lane;
        bool middleScroll;
        double x;
    };
    const Case cases[] = {
        {1, 2, false, 112 * 2 + 50 + 640}, {0, 1, false, 112 + 50},
        {0, 1, true, 112 + 50 + 310},      {0, 2, true, 112 * 2 + 50 + 310 + 640 + 25},
        {1, 2, true, 112 * 2 + 50 + 640},
    };
    for (const Case& c : cases) {
        ClientPrefs::middleScroll = c.middleScroll;
        // Fresh groups for each case, or the member counts of 1 and 0 would grow from one case to
        // the next.
        FlxTypedGroup<StrumNote> playerRow, opponentRow, allRows;
        auto arrow = make<StrumNote>(0, 50, c.lane, c.player);
        PlayState::placeStrum(arrow, c.lane, c.player, playerRow, opponentRow, allRows);
        EXPECT_DOUBLE_EQ(arrow->x, c.x) << c.player << " " << c.lane << " " << c.middleScroll;
        EXPECT_EQ((c.player ? playerRow : opponentRow).members.size(), 1u);
        EXPECT_EQ((c.player ? opponentRow : playerRow).members.size(), 0u);
        EXPECT_EQ(allRows.members.size(), 1u);
    }
}

TEST_F(NoteTest, ReceptorPlacementAndColours) {
    FlxG::width = 1280;
    auto opp = make<StrumNote>(42, 50, 2, 0);
    auto plr = make<StrumNote>(42, 50, 2, 1);
    // This call, not the constructor, adds the lane and side offsets: 42 + 224 + 50 = 316 for the
    // opponent and 956 for the player.
    opp->postAddedToGroup();
    plr->postAddedToGroup();
    EXPECT_DOUBLE_EQ(opp->x, 42 + 112 * 2 + 50);
    EXPECT_DOUBLE_EQ(plr->x - opp->x, 640);
    EXPECT_EQ(plr->ID, 2);
    EXPECT_DOUBLE_EQ(plr->scrollFactor.x, 0);

    // Set after the receptors were made, which shows that playAnim reads the preferences at the
    // moment of the change. Hue 90 / 360 gives 0.25, and "static" returns all shifts to 0.
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {90, -40, 10}, {0, 0, 0}};
    plr->playAnim("pressed");
    EXPECT_DOUBLE_EQ(plr->colorSwap->hue(), 0.25);
    EXPECT_DOUBLE_EQ(plr->colorSwap->saturation(), -0.4);
    plr->playAnim("static");
    EXPECT_DOUBLE_EQ(plr->colorSwap->hue(), 0);
    EXPECT_DOUBLE_EQ(plr->colorSwap->brightness(), 0);

    // resetAnim counting past zero plays static once and ends at exactly 0.
    plr->playAnim("confirm", true);
    plr->resetAnim = 0.01;
    // 0.01 - 0.5 would leave -0.49; the timer must end at 0 so that "static" is not replayed on
    // later updates.
    plr->update(0.5);
    EXPECT_EQ(plr->animation.name(), "static");
    EXPECT_DOUBLE_EQ(plr->resetAnim, 0);

    // Same texture: nothing; a new one reloads and replays the current animation.
    content.noteSkin("other");
    plr->playAnim("pressed");
    auto framesBefore = plr->getFrames();
    plr->setTexture("NOTE_assets");
    EXPECT_EQ(plr->getFrames(), framesBefore);
    plr->setTexture("other");
    EXPECT_NE(plr->getFrames(), framesBefore);
    EXPECT_EQ(plr->animation.name(), "pressed");
}

TEST_F(NoteTest, ASplashLooksLikeItsNoteElseTheChartSkinInTheLanesColours) {
    // Lane 2 works out as -72 / 360 = -0.2, 100 / 100 = 1 and 20 / 100 = 0.2. Lane 3 has one
    // number where three are needed, so its 90 is ignored too and not used as a hue by itself.
    ClientPrefs::arrowHSV = {{36, 50, -10}, {0, 0, 0}, {-72, 100, 20}, {90}};
    PlayState::SONG = Dynamic::object({{"splashSkin", "chartSplash"}});
    struct Case {
        size_t column;
        const char* skin;
        double hue, saturation, brightness;
    } cases[] = {
        {0, "chartSplash", 0.1, 0.5, -0.1},
        {2, "chartSplash", -0.2, 1, 0.2},
        {3, "chartSplash", 0, 0, 0}, // too short a colour entry
        {7, "chartSplash", 0, 0, 0}, // no entry at all
    };
    for (const Case& c : cases) {
        const NoteSplash::Look look = NoteSplash::lookFor(c.column, nullptr);
        EXPECT_EQ(look.skin, c.skin) << c.column;
        EXPECT_DOUBLE_EQ(look.hue, c.hue) << c.column;
        EXPECT_DOUBLE_EQ(look.saturation, c.saturation) << c.column;
        EXPECT_DOUBLE_EQ(look.brightness, c.brightness) << c.column;
    }
    // An empty string, a number and null all count as no chart skin.
    for (const Dynamic& skin : {Dynamic(""), Dynamic(3), Dynamic()}) {
        PlayState::SONG["splashSkin"] = skin;
        EXPECT_EQ(NoteSplash::lookFor(1, nullptr).skin, "noteSplashes") << Json::stringify(skin);
    }
    // A note's own splash wins over the chart and the lane.
    auto note = make<Note>(0, 0);
    note->noteSplashTexture = "custom";
    // These are already shader units and are passed through as they stand, whereas the lane's own
    // preferences would have given 0.1, 0.5 and -0.1.
    note->noteSplashHue = 0.25;
    note->noteSplashSat = -0.5;
    note->noteSplashBrt = 0.75;
    const NoteSplash::Look own = NoteSplash::lookFor(0, note);
    EXPECT_EQ(own.skin, "custom");
    EXPECT_DOUBLE_EQ(own.hue, 0.25);
    EXPECT_DOUBLE_EQ(own.saturation, -0.5);
    EXPECT_DOUBLE_EQ(own.brightness, 0.75);
}

TEST_F(NoteTest, SplashesPickVariantAndRateAndReloadOnlyOnSkinChange) {
    auto splash = make<NoteSplash>(0, 0, 0);
    EXPECT_EQ(splash->textureLoaded, "noteSplashes");
    int loads = splash->loads;
    std::set<std::string> names;
    // Each of the four columns comes up 15 times, which gives both of its variants ample chance to
    // appear: 4 x 2 = 8 names. The load count must not move, as the skin stays the same.
    for (int i = 0; i < 60; ++i) {
        splash->setupNoteSplash(200, 100, i % 4);
        ASSERT_NE(splash->animation.curAnim, nullptr);
        double fps = splash->animation.curAnim->getFrameRate();
        EXPECT_GE(fps, 22);
        EXPECT_LE(fps, 26);
        names.insert(splash->animation.name());
    }
    EXPECT_EQ(splash->loads, loads);
    EXPECT_EQ(names.size(), 8u);
    // The splash is pulled back from the given point: 200 - 106.4 = 93.6 across and 100 - 112 =
    // -12 down.
    EXPECT_DOUBLE_EQ(splash->x, 200 - 112 * 0.95);
    EXPECT_DOUBLE_EQ(splash->y, 100 - 112);
    EXPECT_DOUBLE_EQ(splash->alpha, 0.6);

    content.splashSkin("HURTnoteSplashes");
    splash->setupNoteSplash(0, 0, 1, "HURTnoteSplashes");
    // An empty name means the default skin, not the one in use, so this reloads: one load to the
    // hurt skin and one back make two.
    splash->setupNoteSplash(0, 0, 1, "");
    EXPECT_EQ(splash->loads, loads + 2);
    EXPECT_EQ(splash->textureLoaded, "noteSplashes");

    // A finished animation kills the splash on its next update.
    ASSERT_NE(splash->animation.curAnim, nullptr);
    splash->animation.finish();
    EXPECT_TRUE(splash->animation.curAnim->finished) << splash->animation.name();
    // The kill happens inside update, so a splash whose animation has finished stays alive until
    // then.
    splash->update(0);
    EXPECT_FALSE(splash->alive);
}

TEST(ColorSwapTest, ShiftMaths) {
    struct Case {
        const char* what;
        double r, g, b, h, s, v;
        double er, eg, eb;
    } cases[] = {
        {"zero shift", 0.2, 0.6, 0.9, 0, 0, 0, 0.2, 0.6, 0.9},
        {"full turn", 0.2, 0.6, 0.9, 1, 0, 0, 0.2, 0.6, 0.9},
        {"half turn red to cyan", 1, 0, 0, 0.5, 0, 0, 0, 1, 1},
        {"desaturated grey", 1, 0.5, 0, 0, -1, 0, 1, 1, 1},
        {"saturation clamped", 1, 0.5, 0.5, 0, 2, 0, 1, 0, 0},
        {"black", 0.3, 0.6, 0.9, 0, 0, -1, 0, 0, 0},
        {"doubled value", 0.1, 0.2, 0.4, 0, 0, 1, 0.2, 0.4, 0.8},
    };
    for (const Case& c : cases) {
        auto out = ColorSwap::shift(c.r, c.g, c.b, c.h, c.s, c.v);
        EXPECT_NEAR(out[0], c.er, 1e-6) << c.what;
        EXPECT_NEAR(out[1], c.eg, 1e-6) << c.what;
        EXPECT_NEAR(out[2], c.eb, 1e-6) << c.what;
    }
}

TEST(ColorSwapTest, SettersWriteOnlyTheirElement) {
    ColorSwap swap;
    EXPECT_EQ(swap.shader->param("uTime")->value, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(swap.shader->param("awesomeOutline")->value, (std::vector<double>{0}));
    // The array is cut to one element on purpose: setting brightness, the third element, must grow
    // it with zeros and keep the 0.7 in front.
    swap.shader->param("uTime")->value = {0.7};
    swap.setBrightness(0.25);
    EXPECT_EQ(swap.shader->param("uTime")->value, (std::vector<double>{0.7, 0, 0.25}));
    swap.setHue(0.5);
    EXPECT_EQ(swap.shader->param("uTime")->value, (std::vector<double>{0.5, 0, 0.25}));
}

TEST(WiggleEffectTest, UniformsAndWave) {
    WiggleEffect wiggle;
    EXPECT_EQ(wiggle.shader->param("uTime")->value, (std::vector<double>{0}));
    // Until a setter runs the amplitude uniform keeps its zero: the picture is unchanged.
    EXPECT_DOUBLE_EQ(wiggle.shader->getFloat("uWaveAmplitude"), 0);
    wiggle.setEffectType(WiggleEffectType::FLAG);
    EXPECT_EQ(wiggle.shader->param("effectType")->value, (std::vector<double>{4}));
    // An unknown name returns false, but it still changes the uniform, to -1, so the earlier FLAG
    // effect does not stay on.
    EXPECT_FALSE(wiggle.setEffectTypeByName("SPIRAL"));
    EXPECT_EQ(wiggle.shader->param("effectType")->value, (std::vector<double>{-1}));
    wiggle.setWaveAmplitude(0.01);
    wiggle.setWaveFrequency(60);
    wiggle.setWaveSpeed(10);
    wiggle.update(0.1);
    wiggle.update(0.1);
    // The uniform holds plain elapsed time, 0.1 + 0.1; the speed of 10 is applied in the wave
    // formula and not here.
    EXPECT_NEAR(wiggle.shader->getFloat("uTime"), 0.2, 1e-12);
    wiggle.setValue(0.5);
    EXPECT_DOUBLE_EQ(wiggle.shader->getFloat("uTime"), 0.5);

    // WAVY: 0.1 more time units move the phase by one radian (0.1 x speed 10).
    double x0, y0, x1, y1;
    // The horizontal position drives the vertical shift: 0.3 x 60 = 18 at time 0, and 0.1 x 10
    // more makes 19. The sine is scaled by the amplitude 0.01, and x itself comes back unchanged.
    WiggleEffect::sample(1, 0.3, 0.5, 0.0, 10, 60, 0.01, x0, y0);
    WiggleEffect::sample(1, 0.3, 0.5, 0.1, 10, 60, 0.01, x1, y1);
    EXPECT_DOUBLE_EQ(x0, 0.3);
    EXPECT_NEAR(y0, 0.5 + std::sin(18) * 0.01, 1e-12);
    EXPECT_NEAR(y1, 0.5 + std::sin(19) * 0.01, 1e-12);
    // A type number with no effect returns the point as it came in.
    WiggleEffect::sample(9, 0.3, 0.5, 1, 10, 60, 0.01, x1, y1);
    EXPECT_DOUBLE_EQ(x1, 0.3);
    EXPECT_DOUBLE_EQ(y1, 0.5);
}

} // namespace

namespace {

TEST_F(NoteTest, PixelStageSheetsAreCutIntoFrames) {
    // Both globals are set before anything is made, because the constructors choose the sheet and
    // the scale from them.
    PlayState::isPixelStage = true;
    PlayState::daPixelZoom = 6;
    content.image("pixelUI/NOTE_assets", 68, 85);     // 4 x 5 frames of 17 x 17
    content.image("pixelUI/NOTE_assetsENDS", 28, 12); // 4 x 2 frames of 7 x 6
    auto strum = make<StrumNote>(0, 0, 2, 0);
    EXPECT_EQ(strum->frameWidth, 17);
    EXPECT_EQ(strum->frameHeight, 17);
    EXPECT_FALSE(strum->antialiasing);
    EXPECT_DOUBLE_EQ(strum->scale.x, 6);
    strum->playAnim("confirm");
    EXPECT_DOUBLE_EQ(strum->animation.curAnim->getFrameRate(), 12);
    // Frames count row by row, four to a row, so lane 2 is the third in each: 3 x 4 + 2 = 14 and 4
    // x 4 + 2 = 18. The scrolling note of lane 3 sits in the second row, 4 + 3 = 7.
    EXPECT_EQ(strum->animation.curAnim->frames, (std::vector<int>{14, 18}));

    auto head = make<Note>(0, 3);
    EXPECT_EQ(head->animation.name(), "redScroll");
    EXPECT_EQ(head->animation.curAnim->frames, (std::vector<int>{7}));
    auto piece = make<Note>(0, 3, head.get(), true);
    // The ends sheet is 12 high in two rows, so the unscaled height is 6.
    EXPECT_DOUBLE_EQ(piece->originalHeightForCalcs, 6);
    EXPECT_EQ(piece->frameWidth, 7);
    // The hold piece x correction, (width - 7) x zoom / 2, is taken before the hitbox grows.
    EXPECT_DOUBLE_EQ(piece->lastNoteOffsetXForPixelAutoAdjusting, (7 - 7) * 3.0);
    // A newly made piece is an end cap, drawn from the second row of the ends sheet, hence the 4
    // added to the lane's column.
    EXPECT_EQ(piece->animation.curAnim->frames, (std::vector<int>{Note::RED_NOTE + 4}));
}

} // namespace
