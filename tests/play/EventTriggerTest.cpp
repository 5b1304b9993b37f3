// Chart events as they fire on a play screen built by hand: the camera, speed, character and stage
// events, with their fallbacks for values that are no numbers.
#include "content/ClientPrefs.h"
#include "play/ChartEvent.h"
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ZardleLua.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "sprites/SpriteContent.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "graphics/FlxCamera.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include "support/FakeLua.h"

#include <cmath>
#include <map>
#include <set>

namespace {

// Records what the play screen sends to scripts and answers one event with a set value.
class EventTest : public SpriteTest {
protected:
    // Builds a play screen by hand with one player, one opponent and one third character, then
    // sets the statics and preferences the events read, so a test starts from the same point
    // whatever ran before it.
    void SetUp() override {
        SpriteTest::SetUp();
        // Tweens live in one global manager, so one left over from an earlier test would be
        // advanced by tweens() here too.
        FlxTween::globalManager().clear();
        // The five animations share one small atlas of two frames each. The character files differ
        // just in their health icon name, which is how a test can tell whose icon is on show.
        std::vector<FixtureFrame> frames;
        for (const char* prefix : {"idle0", "hey0", "cheer0", "wave0", "alt0"})
            SpriteContent::append(frames, SpriteContent::seq(prefix, 2, 8, 8));
        content.atlas("chars/event", frames);
        for (const char* name : {"bf", "bf-car", "dad", "pico", "gf", "gf-tank", "gf-christmas"})
            content.write(std::string("assets/characters/") + name + ".json",
                          std::string(R"({"image": "chars/event", "healthicon": "icon-)") + name + R"(",
                "animations": [{"anim": "idle", "name": "idle0", "fps": 24},
                               {"anim": "idle-alt", "name": "alt0", "fps": 24},
                               {"anim": "hey", "name": "hey0", "fps": 24},
                               {"anim": "cheer", "name": "cheer0", "fps": 24},
                               {"anim": "wave", "name": "wave0", "fps": 24}]})");

        play = make<PlayState>();
        play->boyfriend = make<Boyfriend>(0, 0, "bf");
        play->dad = make<Character>(0, 0, "dad");
        play->gf = make<Character>(0, 0, "gf");
        // The maps hold the same objects as the slots. A later switch back to "dad" finds the
        // first opponent here, and tests read a character's alpha from its map after it has left
        // the slot.
        play->boyfriendMap["bf"] = play->boyfriend;
        play->dadMap["dad"] = play->dad;
        play->gfMap["gf"] = play->gf;
        play->iconP1 = make<HealthIcon>("bf", true);
        play->iconP2 = make<HealthIcon>("dad");
        play->camGame = make<FlxCamera>();
        play->camHUD = make<FlxCamera>();
        // Kept before the screen's own camera takes its place, so that TearDown can put the old
        // one back.
        savedCamera = FlxG::camera;
        FlxG::camera = play->camGame;
        PlayState::curStage = "stage";
        ClientPrefs::camZooms = true;
        ClientPrefs::lowQuality = false;
        ClientPrefs::violence = true;
    }
    // Pending tweens are dropped before the screen is destroyed, so none is left to act on its
    // sprites. Gameplay settings go back to the copy taken when the fixture was constructed.
    void TearDown() override {
        FlxTween::globalManager().clear();
        FlxG::camera = savedCamera;
        ClientPrefs::camZooms = true;
        ClientPrefs::gameplaySettings = savedSettings;
        play->destroy();
        SpriteTest::TearDown();
    }
    // Triggers the event directly, without a chart or a song position. A value left out arrives as
    // an empty string, which is also the plainest case of a value that is no number.
    void fire(const std::string& name, const std::string& value1 = "", const std::string& value2 = "") {
        play->triggerEventNote(name, value1, value2);
    }
    // Advances the tweens by the whole time in a single update. The play screen itself is not
    // updated, so what changes after this call comes from tweens and their callbacks.
    static void tweens(double seconds) { FlxTween::globalManager().update(seconds); }

    Ref<PlayState> play;
    Ref<FlxCamera> savedCamera;
    // Initialised before SetUp runs. It is a clone because a test writes into the live settings
    // object, and a shared reference would change along with it.
    Dynamic savedSettings = ClientPrefs::gameplaySettings.clone();
};

// Each value falls back on its own: "0.1" with "x" adds 0.1 to the game camera and the default
// 0.03 to the HUD. The limit is read from the game camera: at 1.34 both cameras still take their
// step, at 1.35 neither does, although the HUD is at 1.
TEST_F(EventTest, AddCameraZoomStepsAndLimit) {
    struct Case {
        const char *value1, *value2;
        double startZoom;
        bool zoomPreference;
        // Expected changes, not resulting zooms: 0 means the camera is left as it was.
        double gameStep, hudStep;
    } cases[] = {
        {"", "", 1, true, 0.015, 0.03},
        {"0.1", "x", 1, true, 0.1, 0.03},
        {"abc", "-0.2", 1, true, 0.015, -0.2},
        {"", "", 1.34, true, 0.015, 0.03},
        {"", "", 1.35, true, 0, 0},
        {"", "", 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        ClientPrefs::camZooms = c.zoomPreference;
        // The event adds to the current zoom, so both cameras are set again or the steps of
        // earlier rows would pile up.
        play->camGame->setZoom(c.startZoom);
        play->camHUD->setZoom(1);
        fire("Add Camera Zoom", c.value1, c.value2);
        EXPECT_NEAR(play->camGame->getZoom(), c.startZoom + c.gameStep, 1e-12)
            << c.value1 << " @" << c.startZoom;
        EXPECT_NEAR(play->camHUD->getZoom(), 1 + c.hudStep, 1e-12) << c.value2 << " @" << c.startZoom;
    }
}

// Number texts are read from their start, so " 2x" gives 2, while text without a number falls
// back. A speed below 1 becomes 1, as "0" and "-3" show.
TEST_F(EventTest, NumberValuesFallBack) {
    const std::vector<std::pair<std::string, int>> gfSpeeds = {
        {"0", 1}, {"abc", 1}, {"-3", 1}, {"3", 3}, {" 2x", 2}};
    for (const auto& [value, speed] : gfSpeeds) {
        // A value that no row expects, so a fallback to 1 shows as a real write and not as
        // something left from the row before.
        play->gfSpeed = 9;
        fire("Set GF Speed", value);
        EXPECT_EQ(play->gfSpeed, speed) << value;
    }

    // The rows build on each other, so their order matters. One number is enough to force the
    // position, and the other coordinate then becomes 0: "a" and "5" give (0, 5), not (100, 5).
    // With no number at all the camera is released and the point stays where the row before put
    // it.
    struct Follow {
        const char *x, *y;
        bool forced;
        FlxPoint at;
    } follows[] = {{"100", "", true, {100, 0}},
                   {"", "", false, {100, 0}},
                   {"a", "5", true, {0, 5}},
                   {"-20.5", "7", true, {-20.5, 7}},
                   {"x", "y", false, {-20.5, 7}}};
    for (const Follow& f : follows) {
        fire("Camera Follow Pos", f.x, f.y);
        EXPECT_EQ(play->isCameraOnForcedPos, f.forced) << f.x << "," << f.y;
        // Stops the test here if there is no follow point, since the next check dereferences it.
        ASSERT_TRUE(play->camFollow);
        EXPECT_EQ(*play->camFollow, f.at) << f.x << "," << f.y;
    }
}

// Each value is a "duration,intensity" pair for one camera, the first for the game and the second
// for the HUD. Blanks around the numbers are accepted. A missing part, text or a zero means no
// shake for that camera, but a negative intensity such as -0.01 still shakes.
TEST_F(EventTest, ScreenShakeNeedsDurationAndIntensity) {
    struct Case {
        const char *game, *hud;
        bool gameShakes, hudShakes;
    } cases[] = {
        {"0.5,0.01", "", true, false},  {"", " 0.3 , 0.02 ", false, true}, {"0,0.5", "0.5,0", false, false},
        {"0.5", "x,0.1", false, false}, {"1,-0.01", "1,0.01", true, true},
    };
    for (const Case& c : cases) {
        // Ends any shake from the row before, which would otherwise make a row that expects
        // stillness fail.
        play->camGame->stopFX();
        play->camHUD->stopFX();
        fire("Screen Shake", c.game, c.hud);
        EXPECT_EQ(play->camGame->shaking(), c.gameShakes) << c.game;
        EXPECT_EQ(play->camHUD->shaking(), c.hudShakes) << c.hud;
    }
    // "0.5,0.01": half a second at 1 % of the view.
    play->camGame->stopFX();
    fire("Screen Shake", "0.5,0.01");
    // After 0.45 s the half second is still running; the further 0.1 s brings it to 0.55 s, past
    // the end.
    play->camGame->update(0.45);
    EXPECT_TRUE(play->camGame->shaking());
    // The offset is random, so the test checks its bound of 1 % of the camera's width, with a
    // little room for rounding.
    EXPECT_LE(std::abs(play->camGame->shakeOffset().x), 0.01 * play->camGame->width + 1e-9);
    play->camGame->update(0.1);
    EXPECT_FALSE(play->camGame->shaking());
}

// The first value picks who reacts: the player with "hey", the third character with "cheer", or
// both when the text names neither. If the opponent is a "gf" character, it cheers in place of the
// third one, as the "gf-tank" rows show.
TEST_F(EventTest, HeyTargetsAndDuration) {
    struct Case {
        const char* who;
        const char* opponent;
        // Here "third" is the character in the gf slot, and opponentCheers is the one in the dad
        // slot.
        bool player, third, opponentCheers;
        double time;
    } cases[] = {
        {"0", "dad", true, false, false, 0.6},     {" BF ", "dad", true, false, false, 0.6},
        {"", "dad", true, true, false, 0.6},       {"gf", "dad", false, true, false, 0.6},
        {"1", "gf-tank", false, false, true, 0.6}, {"both", "gf-tank", true, false, true, 0.6},
    };
    for (const Case& c : cases) {
        // Replaces the slot directly instead of firing a character change, so the row depends on
        // nothing but this event.
        play->dad = make<Character>(0, 0, c.opponent);
        for (const Ref<Character>& who : {Ref<Character>(play->boyfriend), play->dad, play->gf}) {
            // The player and the third character live on from row to row, so a pose or timer left
            // by the last row has to be cleared before the next one is judged.
            who->playAnim("idle", true);
            who->specialAnim = false;
            who->heyTimer = 0;
        }
        fire("Hey!", c.who, "");
        EXPECT_EQ(play->boyfriend->animation.name() == "hey", c.player) << c.who << " " << c.opponent;
        EXPECT_EQ(play->gf->animation.name() == "cheer", c.third) << c.who << " " << c.opponent;
        EXPECT_EQ(play->dad->animation.name() == "cheer", c.opponentCheers) << c.who << " " << c.opponent;
        if (c.player) {
            EXPECT_DOUBLE_EQ(play->boyfriend->heyTimer, c.time);
            EXPECT_TRUE(play->boyfriend->specialAnim);
        }
    }
    // A positive second value is taken as the time in seconds; "-1" falls back to 0.6, just as an
    // empty value does in the table.
    fire("Hey!", "bf", "2.5");
    EXPECT_DOUBLE_EQ(play->boyfriend->heyTimer, 2.5);
    fire("Hey!", "bf", "-1");
    EXPECT_DOUBLE_EQ(play->boyfriend->heyTimer, 0.6);

    // No third character: the opponent cheers only when it is one; nothing breaks.
    play->gf = nullptr;
    play->dad = make<Character>(0, 0, "dad");
    fire("Hey!", "gf", "");
    EXPECT_NE(play->dad->animation.name(), "cheer");
}

// Both events resolve the singer alike: case and outer blanks are ignored, "1" is the player, "2"
// the third character, and an empty value or "0" ends at the opponent.
TEST_F(EventTest, SingerNamedByValue) {
    const std::vector<std::pair<std::string, Ref<Character>>> cases = {
        {"bf", play->boyfriend}, {" Boyfriend ", play->boyfriend},
        {"1", play->boyfriend},  {"GF", play->gf},
        {"2", play->gf},         {"dad", play->dad},
        {"", play->dad},         {"0", play->dad},
    };
    for (const auto& [value, who] : cases) {
        // Several rows name the same singer, so without this reset a pose or suffix from an
        // earlier row could make a later one pass.
        for (const Ref<Character>& c : {Ref<Character>(play->boyfriend), play->dad, play->gf}) {
            c->playAnim("idle", true);
            c->specialAnim = false;
            c->idleSuffix = "";
        }
        // The two events take their values in opposite order: here the animation comes first and
        // the singer second, while the alternate idle has the singer first and the suffix second.
        fire("Play Animation", "wave", value);
        EXPECT_EQ(who->animation.name(), "wave") << value;
        EXPECT_TRUE(who->specialAnim) << value;
        fire("Alt Idle Animation", value, "-alt");
        EXPECT_EQ(who->idleSuffix, "-alt") << value;
    }
    play->gf = nullptr;
    fire("Play Animation", "wave", "gf"); // no third character: nothing happens
}

// Follows one chain of switches through the three slots. Each step starts from what the last one
// left, so steps cannot be reordered or dropped on their own.
TEST_F(EventTest, ChangeCharacterKeepsAlphaAndSwapsIcons) {
    auto pico = make<Character>(0, 0, "pico");
    auto tank = make<Character>(0, 0, "gf-tank");
    auto car = make<Boyfriend>(0, 0, "bf-car");
    play->dadMap["pico"] = pico;
    play->dadMap["gf-tank"] = tank;
    play->boyfriendMap["bf-car"] = car;
    // Puts the waiting characters at the near-zero alpha that a switch also gives the character it
    // takes out, so a raised alpha afterwards must come from the switch.
    pico->alpha = tank->alpha = car->alpha = 0.00001;
    // Differs from the default so the hand-over can be seen: pico must end at 0.8 and the old
    // opponent at 0.00001.
    play->dad->alpha = 0.8;

    fire("Change Character", "dad", "pico");
    EXPECT_EQ(play->dad, pico);
    EXPECT_DOUBLE_EQ(pico->alpha, 0.8);
    EXPECT_DOUBLE_EQ(play->dadMap["dad"]->alpha, 0.00001);
    EXPECT_EQ(play->iconP2->getCharacter(), "icon-pico");

    // A "gf…" opponent hides the third character; the next opponent shows it again.
    fire("Change Character", "opponent", "gf-tank");
    EXPECT_FALSE(play->gf->visible);
    // Takes the first opponent back out of dadMap, where SetUp put it.
    fire("Change Character", "dad", "dad");
    EXPECT_TRUE(play->gf->visible);
    EXPECT_EQ(play->dad->curCharacter, "dad");

    // Slot text is compared as written: "GF" is no slot name and no number, so the player switches.
    fire("Change Character", "GF", "bf-car");
    EXPECT_EQ(play->boyfriend, car);
    EXPECT_DOUBLE_EQ(car->alpha, 1);
    EXPECT_EQ(play->iconP1->getCharacter(), "icon-bf-car");
    EXPECT_EQ(play->gf->curCharacter, "gf");

    // "1" here is the opponent (it means the third character only when preloading).
    fire("Change Character", "1", "pico");
    EXPECT_EQ(play->dad, pico);

    // Switching to the current one or a slot number out of range changes nothing.
    fire("Change Character", "0", "bf-car");
    // "5" matches no slot, so pico stays in the opponent slot and does not appear in another.
    fire("Change Character", "5", "pico");
    EXPECT_EQ(play->boyfriend, car);
    EXPECT_EQ(play->dad, pico);
    EXPECT_EQ(play->gf->curCharacter, "gf");

    // A name not preloaded yet is loaded on the spot and switched in.
    fire("Change Character", "girlfriend", "gf-christmas");
    // Checked first because reading a missing key with [] would add an empty entry, and the
    // comparison below would then mislead.
    ASSERT_TRUE(play->gfMap.contains("gf-christmas"));
    EXPECT_EQ(play->gf, play->gfMap["gf-christmas"]);
    EXPECT_DOUBLE_EQ(play->gf->alpha, 1);
    EXPECT_DOUBLE_EQ(play->gfMap["gf"]->alpha, 0.00001);

    // With the third slot empty the event must leave it empty and not fill it, even though the
    // requested character is already loaded.
    play->gf = nullptr;
    fire("Change Character", "gf", "gf-christmas");
    EXPECT_EQ(play->gf, nullptr);
}

// The target is chart speed times the player's setting times the event's factor: 2 * 1.5 * 2 = 6.
// Speed is observed through noteKillOffset, which is 350 divided by it.
TEST_F(EventTest, ChangeScrollSpeedTweensFromChartSpeed) {
    PlayState::SONG = Dynamic::object({{"song", "Test"}, {"speed", 2}});
    ClientPrefs::gameplaySettings.set("scrollspeed", 1.5);
    // The starting speed. Halfway through the one-second tween to 6 it is 4.5, so the offset is
    // 350 / 4.5, about 77.8.
    play->set_songSpeed(3);

    fire("Change Scroll Speed", "2", "1");
    ASSERT_TRUE(play->songSpeedTween);
    tweens(0.5);
    EXPECT_NEAR(play->noteKillOffset, 350 / 4.5, 1e-9);
    tweens(0.5);
    EXPECT_NEAR(play->noteKillOffset, 350 / 6.0, 1e-9);
    // The handle is cleared when the tween ends, so a set handle means a change is still running.
    EXPECT_FALSE(play->songSpeedTween);

    fire("Change Scroll Speed", "x", "y"); // factor 1, at once
    EXPECT_FALSE(play->songSpeedTween);
    EXPECT_NEAR(play->noteKillOffset, 350 / 3.0, 1e-9);

    // With a constant speed the event is ignored. Had the factor 4 counted, the speed would be 12
    // and the offset 350 / 12.
    play->songSpeedType = "constant";
    fire("Change Scroll Speed", "4", "0");
    EXPECT_NEAR(play->noteKillOffset, 350 / 3.0, 1e-9);
}

// Whether a light fades in depends on the black overlay: from alpha 0 the overlay and the singers'
// colours are tweened, while a light fired with the overlay up is set at once.
TEST_F(EventTest, LightsTintSingersAndDarkenTheStage) {
    auto black = make<ModchartSprite>();
    black->alpha = 0;
    play->clonkettLightsBlack = black;

    fire("Clonkett Lights", "1");
    EXPECT_EQ(play->curLightEvent, 1);
    ASSERT_TRUE(play->clonkettLightsBlackTween);
    ASSERT_TRUE(play->boyfriend->colorTween);
    // Just past the one-second fades, so the end values are reached and the callbacks have cleared
    // the tween handles.
    tweens(1.01);
    EXPECT_DOUBLE_EQ(black->alpha, 1);
    for (const Ref<Character>& c : {Ref<Character>(play->boyfriend), play->dad, play->gf}) {
        EXPECT_EQ(c->color, 0x31A2FDu);
        EXPECT_FALSE(c->colorTween);
    }
    EXPECT_FALSE(play->clonkettLightsBlackTween);

    // The overlay is up: the next light takes at once.
    fire("Clonkett Lights", "4");
    EXPECT_EQ(play->dad->color, 0xF96D63u);
    EXPECT_FALSE(play->dad->colorTween);
    EXPECT_DOUBLE_EQ(black->alpha, 1);

    // Above 5: a random light other than the current one.
    for (int i = 0; i < 20; ++i) {
        // Read before firing, because the event overwrites it. Twenty rounds make a repeated or
        // out-of-range pick likely to show, since one random draw could pass by luck.
        const int before = play->curLightEvent;
        fire("Clonkett Lights", "7");
        EXPECT_NE(play->curLightEvent, before);
        EXPECT_GE(play->curLightEvent, 1);
        EXPECT_LE(play->curLightEvent, 5);
    }

    // The same light again fades everything back.
    fire("Clonkett Lights", std::to_string(play->curLightEvent));
    EXPECT_EQ(play->curLightEvent, 0);
    EXPECT_EQ(play->curLight, 0);
    tweens(1.01);
    EXPECT_DOUBLE_EQ(black->alpha, 0);
    // White is the untinted colour, so the singers have faded back as well.
    EXPECT_EQ(play->gf->color, 0xFFFFFFu);
}

// Light numbers start at 1 and windows at 0, so light 3 shows window 2. Switching off hides the
// ordinary windows at once, while the event's window stays visible and fades through its alpha.
TEST_F(EventTest, PhillyWindowLightsFollowTheEvent) {
    PlayState::curStage = "philly";
    play->phillyCityLights = make<FlxTypedGroup<BGSprite>>();
    play->phillyCityLightsEvent = make<FlxTypedGroup<BGSprite>>();
    for (int i = 0; i < 5; ++i) {
        play->phillyCityLights->add(make<BGSprite>("philly/win" + std::to_string(i)));
        play->phillyCityLightsEvent->add(make<BGSprite>("philly/win" + std::to_string(i)));
    }
    // Writes a group's visibility as one digit per window, so "00100" means that just the third is
    // shown.
    auto shown = [&](const Ref<FlxTypedGroup<BGSprite>>& group) {
        std::string out;
        for (const Ref<BGSprite>& light : *group) out += light->visible ? '1' : '0';
        return out;
    };

    fire("Clonkett Lights", "3"); // no overlay sprite: the lights still change
    EXPECT_EQ(shown(play->phillyCityLightsEvent), "00100");
    fire("Clonkett Lights", "0");
    EXPECT_EQ(shown(play->phillyCityLights), "00000");
    // It must still be visible here, or there would be nothing to see during the fade.
    EXPECT_EQ(shown(play->phillyCityLightsEvent), "00100");
    ASSERT_TRUE(play->phillyCityLightsEventTween);
    tweens(1.01);
    EXPECT_DOUBLE_EQ(play->phillyCityLightsEvent->members[2]->alpha, 0);
    EXPECT_FALSE(play->phillyCityLightsEventTween);
}

// Having the sprite is not enough: the ghouls also need the "schoolEvil" stage and low quality
// off, and the henchmen need violence on. Each condition is refused once before the event is let
// through.
TEST_F(EventTest, StageEventsNeedTheirStage) {
    // None of these stage pieces exist here: each event passes quietly.
    for (const char* name : {"BG Freaks Expression", "Trigger BG Ghouls", "Kill Henchmen", "No Such Event"})
        fire(name, "1", "2");

    play->bgGhouls = make<BGSprite>("weeb/bgGhouls");
    play->bgGhouls->visible = false;
    fire("Trigger BG Ghouls");
    EXPECT_FALSE(play->bgGhouls->visible);
    PlayState::curStage = "schoolEvil";
    ClientPrefs::lowQuality = true;
    fire("Trigger BG Ghouls");
    EXPECT_FALSE(play->bgGhouls->visible);
    ClientPrefs::lowQuality = false;
    fire("Trigger BG Ghouls");
    EXPECT_TRUE(play->bgGhouls->visible);

    PlayState::curStage = "limo";
    play->limoMetalPole = make<BGSprite>("gore/metalPole");
    play->limoCorpse = make<BGSprite>("gore/noooooo");
    // Hidden beforehand, so that its being visible later proves the event showed it.
    play->limoMetalPole->visible = false;
    ClientPrefs::violence = false;
    fire("Kill Henchmen");
    EXPECT_EQ(play->limoKillingState, 0);
    ClientPrefs::violence = true;
    fire("Kill Henchmen");
    EXPECT_EQ(play->limoKillingState, 1);
    EXPECT_TRUE(play->limoMetalPole->visible);
    EXPECT_DOUBLE_EQ(play->limoMetalPole->x, -400);
    EXPECT_FALSE(play->limoCorpse->visible);
}

// Every row of the event table fires on a screen that has only its singers, and the scripts hear
// each one; a name without a row is no built-in event.
TEST_F(EventTest, EveryBuiltInEventFiresAndIsHeard) {
    auto script = make<FakeLua>("recording.lua");
    play->luaArray.push_back(script);
    std::set<std::string> names;
    for (const ChartEvent& row : ChartEvent::all()) {
        // insert() reports false in its second part when the name was already there, which catches
        // two rows with one name.
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
        ASSERT_NE(row.fire, nullptr) << row.name;
        // Compares addresses: the lookup must return the table's own row, not a copy or another
        // row.
        EXPECT_EQ(ChartEvent::find(row.name), &row);
        fire(row.name);
    }
    EXPECT_EQ(script->calls.size(), ChartEvent::all().size());
    EXPECT_EQ(ChartEvent::find("Made Up"), nullptr);
    // An unknown name is fired without any lead time.
    EXPECT_DOUBLE_EQ(ChartEvent::earlyTriggerOf("Made Up"), 0);
}

// Scripts hear names the table does not know as well, but a scroll speed change under a constant
// speed ends before it reaches them, so the log holds two lines and not three.
TEST_F(EventTest, ScriptsHearEveryEventButAConstantSpeedChange) {
    auto script = make<FakeLua>("recording.lua");
    play->luaArray.push_back(script);
    fire("Hey!", "bf", "1");
    fire("Made Up", "a", "b");
    play->songSpeedType = "constant";
    fire("Change Scroll Speed", "2", "1");
    EXPECT_EQ(script->callLines("|"), (std::vector<std::string>{"onEvent|Hey!|bf|1", "onEvent|Made Up|a|b"}));

    // The switched-in names become script globals, even when nothing switched.
    play->dadMap["pico"] = make<Character>(0, 0, "pico");
    fire("Change Character", "dad", "pico");
    // The player is already "bf", so nothing switches, yet the global must still be written.
    fire("Change Character", "bf", "bf");
    EXPECT_EQ(script->globals["dadName"].toString(), "pico");
    EXPECT_EQ(script->globals["boyfriendName"].toString(), "bf");

    // Early firing: a non-zero answer wins over the built-in 280 ms of "Kill Henchmen".
    struct Early {
        const char* event;
        Dynamic answer;
        double expected;
    } cases[] = {{"Kill Henchmen", Dynamic(0), 280},
                 {"Kill Henchmen", Dynamic(), 280},
                 {"Kill Henchmen", Dynamic(150.5), 150.5},
                 {"Hey!", Dynamic(0), 0},
                 {"Hey!", Dynamic(40), 40},
                 {"Hey!", Dynamic("soon"), 0}};
    for (const Early& c : cases) {
        // Answers just the early-trigger question with the row's value; other callbacks get the
        // ordinary "continue" result.
        script->answer = [&c](const std::string& event) {
            return event == "eventEarlyTrigger" ? c.answer : Dynamic(ZardleLua::Function_Continue);
        };
        // Zero, null and text that is no number count as no answer, so the built-in time is used:
        // 280 for "Kill Henchmen" and 0 for "Hey!".
        EXPECT_DOUBLE_EQ(play->eventNoteEarlyTrigger({0, c.event, "", ""}), c.expected)
            << c.event << " " << c.answer.toString();
    }
}

} // namespace
