// The judgement of a hit: inclusive windows moved by the rating offset, the points table, what
// practice, botplay and unrated notes still count, the combo digits and the pop-ups' life.
#include "play/PopUpScore.h"

#include "display/FlxText.h"

#include "HitFixture.h"

#include <algorithm>

namespace {

using HitScore = HitFixture;

// The distance judged is |note time - song position + offset|. With offset 20 and a note at 1000,
// position 974 gives 46 and falls just outside the sick window, while 1065 gives 45 and still
// fits.
TEST_F(HitScore, WindowsAreInclusiveAndShiftedByTheRatingOffset) {
    struct Case {
        double position;
        int offset;
        const char* rating;
        int points;
        // The share of a full hit that the rating adds to totalNotesHit.
        double accuracy;
    };
    // Windows 45 / 90 / 135 around a note at 1000.
    const Case cases[] = {
        {1000, 0, "sick", 350, 1},
        {1045, 0, "sick", 350, 1},
        {955, 0, "sick", 350, 1},
        {1046, 0, "good", 200, 0.75},
        {1090, 0, "good", 200, 0.75},
        {1091, 0, "bad", 100, 0.5},
        {865, 0, "bad", 100, 0.5},
        {1136, 0, "shit", 50, 0},
        {2000, 0, "shit", 50, 0},
        // Offset 20: 20 ms late is dead on, 20 ms early is 40 away.
        {1020, 20, "sick", 350, 1},
        {980, 20, "sick", 350, 1},
        {975, 20, "sick", 350, 1},
        {974, 20, "good", 200, 0.75},
        {1065, 20, "sick", 350, 1},
        {1066, 20, "good", 200, 0.75},
    };
    for (const Case& c : cases) {
        resetStatics();
        // A new screen for each row starts score and totals at zero. The four rating counters are
        // static and survive it, hence the separate resetStatics.
        auto fresh = make<PlayState>();
        fresh->vocals = make<FlxSound>();
        ClientPrefs::ratingOffset = c.offset;
        Conductor::songPosition = c.position;
        auto note = make<Note>(1000, 0);
        note->mustPress = true;
        // popUpScore is called directly here, so the combo that goodNoteHit would have raised
        // beforehand is set by hand.
        fresh->combo = 1;
        fresh->popUpScore(note);
        const int counters[] = {PlayState::sicks, PlayState::goods, PlayState::bads, PlayState::shits};
        const char* names[] = {"sick", "good", "bad", "shit"};
        // All four counters are checked, so a hit that lands in the wrong one, or in two at once,
        // fails.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(counters[i], std::string(names[i]) == c.rating ? 1 : 0) << c.position;
        EXPECT_EQ(note->rating, c.rating) << c.position << " offset " << c.offset;
        EXPECT_DOUBLE_EQ(note->ratingMod, c.accuracy) << c.position;
        EXPECT_EQ(fresh->songScore, c.points) << c.position;
        EXPECT_DOUBLE_EQ(fresh->totalNotesHit, c.accuracy) << c.position;
        EXPECT_EQ(fresh->songHits, 1);
        // Even the worst rating counts as a hit and as a played note. It adds 0 to totalNotesHit
        // and so pulls the accuracy down.
        EXPECT_EQ(fresh->totalPlayed, 1);
        fresh->destroy();
        // The tween manager is shared, not owned by the screen, so the fades of this row's pop-ups
        // are cleared before the next screen is made.
        FlxTween::globalManager().clear();
    }
}

TEST_F(HitScore, PracticeBotplayAndUnratedNotes) {
    struct Case {
        bool practice, botplay, ratingDisabled;
        int score, hits, played, sicks;
    };
    const Case cases[] = {
        {false, false, false, 350, 1, 1, 1}, // the ordinary hit
        {true, false, false, 0, 0, 0, 1},    // practice: judged and counted, no score or rating
        {false, true, false, 0, 0, 0, 1},    // botplay likewise
        {false, false, true, 350, 0, 0, 0},  // unrated: points only
    };
    for (const Case& c : cases) {
        resetStatics();
        play->songScore = play->songHits = play->totalPlayed = 0;
        play->totalNotesHit = 0;
        // A marker that no judgement produces: if it is still there afterwards, the rating name
        // was not worked out again.
        play->ratingName = "?";
        play->practiceMode = c.practice;
        play->cpuControlled = c.botplay;
        Conductor::songPosition = 1000;
        auto note = make<Note>(1000, 0);
        note->mustPress = true;
        note->ratingDisabled = c.ratingDisabled;
        play->combo = 1;
        play->popUpScore(note);
        EXPECT_EQ(play->songScore, c.score) << c.practice << c.botplay << c.ratingDisabled;
        EXPECT_EQ(play->songHits, c.hits);
        EXPECT_EQ(play->totalPlayed, c.played);
        EXPECT_EQ(PlayState::sicks, c.sicks);
        // The note gets its rating in every row, even the unrated one, where only the counter in
        // PlayState is left alone.
        EXPECT_EQ(note->rating, "sick");
        // This total grows in every row too, while songHits and totalPlayed stay at zero outside
        // the ordinary hit.
        EXPECT_DOUBLE_EQ(play->totalNotesHit, 1);
        // One full hit out of one played note is 100 percent, hence the top name.
        EXPECT_EQ(play->ratingName, c.played ? "Perfect!!" : "?");
    }
}

TEST_F(HitScore, ComboDigits) {
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {0, {0, 0, 0}},       {7, {0, 0, 7}},       {42, {0, 4, 2}},      {999, {9, 9, 9}},
        {1000, {1, 0, 0, 0}}, {1234, {1, 2, 3, 4}}, {9999, {9, 9, 9, 9}}, {10000, {0, 0, 0, 0}},
    };
    // Three digits at least, padded with zeros (42 gives 0 4 2), and a fourth from 1000 up. There
    // is no fifth: 10000 keeps its last four digits, all zero.
    for (const auto& [combo, digits] : cases) EXPECT_EQ(PopUpScore::comboDigits(combo), digits) << combo;
    EXPECT_EQ(PopUpScore::imageKey("sick", false), "sick");
    EXPECT_EQ(PopUpScore::imageKey("num7", true), "pixelUI/num7-pixel");
}

TEST_F(HitScore, PopUpsStandUnderTheReceptorsAndLeaveWhenFaded) {
    // Stores an image for every key a pop-up may ask for, since the checks below tell the sprites
    // apart by the key of their graphic.
    for (const char* key :
         {"sick", "combo", "num0", "num1", "num2", "num3", "num4", "num5", "num6", "num7", "num8", "num9"})
        content.image(key, 20, 10);
    play->camHUD = nullptr;
    play->scoreTxt = make<FlxText>(0, 0, 0, "score", 8);
    Conductor::songPosition = 1000;

    struct Case {
        int comboBefore;
        bool hideHud;
        std::vector<std::string> digitKeys;
    };
    const Case cases[] = {
        {6, false, {"num0", "num0", "num7"}},
        {9999, true, {"num0", "num0", "num0", "num0"}}, // judged at 10000, then capped
    };
    for (const Case& c : cases) {
        ClientPrefs::hideHud = c.hideHud;
        play->combo = c.comboBefore;
        const int before = play->length();
        auto note = addNote(1000, 1);
        play->goodNoteHit(note);
        // The pop-up is made from the raised combo before the cap applies, so the second case
        // shows the digits of 10000 while the combo ends at 9999.
        EXPECT_EQ(play->combo, std::min(c.comboBefore + 1, 9999));

        // Rating sprite and digits, in the order made, just before the receptors; the combo label
        // is never put on the screen.
        const int strumsAt = play->indexOf(play->strumLineNotes);
        // One rating sprite plus the digits: 4 new members for a combo of 7, and 5 for 10000.
        ASSERT_EQ(play->length(), before + 1 + int(c.digitKeys.size()));
        // The receptors were the last member and must remain so. The pop-ups are inserted before
        // them, since appending would draw them over the receptors.
        ASSERT_EQ(strumsAt, play->length() - 1);
        std::vector<std::string> keys;
        for (int i = strumsAt - int(c.digitKeys.size()); i < strumsAt; ++i) {
            auto spr = std::dynamic_pointer_cast<FlxSprite>(play->members[size_t(i)]);
            ASSERT_TRUE(spr);
            ASSERT_TRUE(spr->getGraphic());
            // Cuts the key down to the file name; the loop further down drops the extension,
            // leaving for example "num7".
            keys.push_back(spr->getGraphic()->key.substr(spr->getGraphic()->key.rfind('/') + 1));
            // With the HUD hidden the sprites are still made and placed, only not visible.
            EXPECT_EQ(spr->visible, !c.hideHud);
        }
        for (auto& k : keys) k = k.substr(0, k.find('.'));
        EXPECT_EQ(keys, c.digitKeys);
        auto ratingSpr =
            std::dynamic_pointer_cast<FlxSprite>(play->members[size_t(strumsAt) - c.digitKeys.size() - 1]);
        ASSERT_TRUE(ratingSpr && ratingSpr->getGraphic());
        EXPECT_NE(ratingSpr->getGraphic()->key.find("sick"), std::string::npos);
        EXPECT_EQ(ratingSpr->visible, !c.hideHud);
        EXPECT_GT(ratingSpr->acceleration.y, 0); // it falls as it fades

        // The score line bumps and settles.
        EXPECT_DOUBLE_EQ(play->scoreTxt->scale.x, 1.075);
        EXPECT_TRUE(play->scoreTxtTween);
        // Rating fades after one beat, digits after two (600 ms a beat at 100 bpm).
        runTweens(2 * 0.6 + 0.3);
        // 1.5 s of tweens have run: the digits wait two beats, 1.2 s, and the other 0.3 s covers
        // their fade.
        EXPECT_DOUBLE_EQ(play->scoreTxt->scale.x, 1);
        EXPECT_FALSE(play->scoreTxtTween);
        // Faded pop-ups take themselves off the screen, and the next case counts its members from
        // this restored length.
        EXPECT_EQ(play->length(), before);
    }
}

TEST_F(HitScore, SickHitsSplashWithTheChartOrNoteSkin) {
    Conductor::songPosition = 1000;
    PlayState::SONG["splashSkin"] = Dynamic(std::string(""));
    play->spawnNoteSplash(10, 20, 2);
    ASSERT_EQ(play->grpNoteSplashes->length(), 1);
    EXPECT_EQ(play->grpNoteSplashes->members[0]->textureLoaded, "noteSplashes");

    // The good hit throws none; the sick one a splash over its receptor.
    auto good = addNote(1060, 3);
    // 60 ms off falls between the 45 and 90 windows, so this is a "good". The count stays at the
    // one splash spawned by hand above.
    play->goodNoteHit(good);
    EXPECT_EQ(play->grpNoteSplashes->countLiving(), 1);
    auto sick = addNote(1000, 3);
    play->goodNoteHit(sick);
    EXPECT_EQ(play->grpNoteSplashes->countLiving(), 2);

    ClientPrefs::noteSplashes = false;
    // Another dead-on hit, so only the switched-off preference can keep the count at 2.
    play->goodNoteHit(addNote(1000, 0));
    EXPECT_EQ(play->grpNoteSplashes->countLiving(), 2);
}

} // namespace
