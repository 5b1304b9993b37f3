// Every stage the play screen builds itself: how many pieces stand behind the characters, which
// named pieces it keeps, and that missing images leave blank sprites rather than a failed set-up.
#include "content/ClientPrefs.h"
#include "play/SetupScreen.h"
#include "scripting/ModchartSprite.h"
#include "sprites/BGSprite.h"

#include "display/FlxSpriteGroup.h"
#include "display/FlxText.h"
#include "display/FlxTrail.h"

#include <functional>
#include <gtest/gtest.h>

using SetupStages = SetupScreen;

// Opens a screen for each stage name and measures the stage by position: members are numbered from
// zero, so the index of the third character's layer equals the number of members added before it.
TEST_F(SetupStages, EachStageBuildsItsPiecesBehindTheCharacters) {
    struct Case {
        const char* stage;
        int pieces; // members before the third character's layer, the lights overlay included
        // Null for stages with no named pieces to check. A named piece may stand in front of the
        // third character, as the limousine and the ship's foreground do, so this list can hold
        // pieces the count leaves out.
        std::function<std::vector<Ref<FlxBasic>>(PlayState&)> named;
    };
    using P = PlayState;
    // Counts are written as the stage's own pieces plus one for the overlay, and one more where an
    // extra member goes in. The limo stage is 8 + 1 + 1, so the third character's layer is
    // expected at index 10.
    const std::vector<Case> cases = {
        {"altpicnicstage", 2 + 1, nullptr},
        {"bbq", 4 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.bbqboppers, p.bbqboppers2};
         }},
        {"desert", 3 + 1, [](P& p) { return std::vector<Ref<FlxBasic>>{p.cranes}; }},
        {"disco", 1 + 1, nullptr},
        {"discodevilalt", 1 + 1, nullptr},
        {"icecavern", 2 + 1, nullptr},
        // The car goes in just below the overlay.
        {"limo", 8 + 1 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.limoMetalPole,    p.bgLimo,        p.grpLimoDancers,
                                               p.limoCorpse,       p.limoCorpseTwo, p.limoLight,
                                               p.grpLimoParticles, p.limo,          p.fastCar};
         }},
        {"mall", 7 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.upperBoppers, p.bottomBoppers, p.santa};
         }},
        {"mallEvil", 3 + 1, nullptr},
        {"monopibble", 0 + 1, nullptr},
        {"mountain", 2 + 1, nullptr},
        // The event's lights stand directly above the overlay.
        {"philly", 6 + 1 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.phillyCityLights, p.phillyTrain, p.phillyCityLightsEvent};
         }},
        {"picnicstage", 2 + 1, nullptr},
        {"river", 8 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{
                 p.water, p.mountainwall, p.mountainwallclone, p.rock, p.log, p.boat, p.trees, p.trees2};
         }},
        {"school", 7 + 1, [](P& p) { return std::vector<Ref<FlxBasic>>{p.bgGirls}; }},
        {"schoolEvil", 2 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.bgGhouls, p.evilTrail};
         }},
        {"fennimot", 6 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.tapeboppers, p.spinnyhammer, p.eecaption, p.captionicon};
         }},
        {"ship", 3 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.shipboppers, p.shipForeground};
         }},
        {"spooky", 1 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.halloweenBG, p.halloweenWhite};
         }},
        {"stage", 5 + 1, nullptr},
        {"studio", 6 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.canoebopper, p.eecaption, p.captionicon};
         }},
        {"teleferic", 7 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.balloon1, p.balloon2, p.balloon3, p.balloon4, p.balloon5};
         }},
        {"yapestage", 4 + 1,
         [](P& p) {
             return std::vector<Ref<FlxBasic>>{p.yapeboppers, p.eecaption};
         }},
        {"no-such-stage", 0 + 1, nullptr},
    };
    for (const Case& c : cases) {
        PlayState& play = start(chart("Stage Song", std::string(R"("stage":")") + c.stage + "\""));
        EXPECT_EQ(play.indexOf(play.gfGroup), c.pieces) << c.stage;
        // The overlay is normally the last member before the third character. On philly the event
        // lights come between: of 8 members the overlay is at 6, the lights at 7 and the character
        // layer at 8.
        EXPECT_EQ(play.indexOf(play.clonkettLightsBlack),
                  c.pieces - (c.stage == std::string("philly") ? 2 : 1))
            << c.stage;
        if (c.named) {
            for (const Ref<FlxBasic>& piece : c.named(play)) EXPECT_NE(piece, nullptr) << c.stage;
        }
        // The old screen goes before the next one is built. Without this, start() would construct
        // the new harness while the old one still existed.
        harness.reset();
    }
}

// Each block opens its own screen and checks what the piece counts cannot show: visibility, text
// and the order of pieces around the characters.
TEST_F(SetupStages, StageDetailsThatDependOnTheSong) {
    // The canoe dancer sits out two songs of its stage.
    PlayState& cordavel = start(chart("Cordavel", R"("stage":"studio")"));
    EXPECT_FALSE(cordavel.canoebopper->visible);
    // The caption exists and has its text from the start, but is fully transparent.
    EXPECT_DOUBLE_EQ(cordavel.eecaption->alpha, 0);
    EXPECT_EQ(cordavel.eecaption->getText(), "Test");
    harness.reset();
    PlayState& other = start(chart("Other Song", R"("stage":"studio")"));
    EXPECT_TRUE(other.canoebopper->visible);
    harness.reset();

    // In front of the characters: the ship's foreground and the haunted house's flash.
    PlayState& ship = start(chart("Port Song", R"("stage":"ship")"));
    // Later members draw over earlier ones, so one place after the boyfriend's layer means
    // directly in front of him.
    EXPECT_EQ(ship.indexOf(ship.shipForeground), ship.indexOf(ship.boyfriendGroup) + 1);
    harness.reset();
    PlayState& spooky = start(chart("Spooky Song", R"("stage":"spooky")"));
    EXPECT_EQ(spooky.indexOf(spooky.halloweenWhite), spooky.indexOf(spooky.boyfriendGroup) + 1);
    EXPECT_DOUBLE_EQ(spooky.halloweenWhite->alpha, 0);
    harness.reset();

    // The limousine rides with the third character; the car waits off screen.
    PlayState& limo = start(chart("Limo Song", R"("stage":"limo")"));
    EXPECT_EQ(limo.indexOf(limo.limo), limo.indexOf(limo.gfGroup) + 1);
    EXPECT_DOUBLE_EQ(limo.fastCar->x, -12600);
    // The car's height is checked only as a range from 140 to 250, while its starting x is exact.
    EXPECT_GE(limo.fastCar->y, 140);
    EXPECT_LE(limo.fastCar->y, 250);
    EXPECT_TRUE(limo.fastCarCanDrive);
    harness.reset();

    // The glitched school's trail goes in at the slot below the opponent's layer, so the last coin
    // stays between them.
    PlayState& evil = start(chart("Evil Song", R"("stage":"schoolEvil")"));
    EXPECT_EQ(evil.indexOf(evil.evilTrail), evil.indexOf(evil.dadGroup) - 2);
    EXPECT_EQ(evil.indexOf(evil.coin8), evil.indexOf(evil.dadGroup) - 1);
    EXPECT_EQ(evil.introSoundsSuffix, "") << "no stage file: not a pixel stage by its record";
}

// With low quality on, the plain stage has 2 pieces of its own instead of the 5 counted above, and
// some named pieces are not created at all.
TEST_F(SetupStages, LowQualityLeavesOutTheExtras) {
    // The fixture's TearDown does not restore this preference, so the test saves it and puts it
    // back itself. The checks in between are EXPECTs, which let the test run on to the restoring
    // line after a failure.
    const bool saved = ClientPrefs::lowQuality;
    ClientPrefs::lowQuality = true;
    PlayState& stage = start(chart("Low Song", R"("stage":"stage")"));
    EXPECT_EQ(stage.indexOf(stage.gfGroup), 2 + 1) << "no lights, no curtains";
    harness.reset();
    PlayState& limo = start(chart("Low Limo", R"("stage":"limo")"));
    // The background limousine stays null here, so code that uses it has to allow for that, while
    // the main limousine is still built.
    EXPECT_EQ(limo.bgLimo, nullptr);
    EXPECT_NE(limo.limo, nullptr);
    ClientPrefs::lowQuality = saved;
}
