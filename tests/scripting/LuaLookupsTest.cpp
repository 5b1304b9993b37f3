// Names that scripts give turned into objects: script objects by tag, screen fields, cameras, blend
// modes, easing curves and atlas kinds.
#include "play/GameOverSubstate.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ModchartText.h"
#include "sprites/Character.h"

#include "graphics/FlxCamera.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

#include "LuaHostFixture.h"

// Each table mixes names that must match with names that must fall back: to camGame, to NORMAL or
// to linear. The rows of a table share one expectation, so the name tried is printed to tell which
// row failed.
TEST_F(LuaHostTest, NameTables) {
    // Three separate cameras have to exist before the table is built, because its rows copy these
    // references. If they were left null, a wrong answer would compare equal.
    play->camGame = make<FlxCamera>();
    play->camHUD = make<FlxCamera>();
    play->camOther = make<FlxCamera>();
    struct CameraCase {
        const char* name;
        Ref<FlxCamera> expected;
    };
    // Case is ignored but spaces are not: "HuD" finds the HUD camera, while " hud" matches nothing
    // and gives camGame. The short name and the one with "cam" in front are both accepted.
    for (const auto& c : std::vector<CameraCase>{{"hud", play->camHUD},
                                                 {"HuD", play->camHUD},
                                                 {"camHUD", play->camHUD},
                                                 {" hud", play->camGame},
                                                 {"other", play->camOther},
                                                 {"CAMOTHER", play->camOther},
                                                 {"", play->camGame},
                                                 {"game", play->camGame}})
        EXPECT_EQ(ZardleLua::cameraFromString(c.name), c.expected) << c.name;

    struct BlendCase {
        const char* name;
        BlendMode expected;
    };
    // Blend names, unlike camera names, are trimmed too, so " ADD " gives ADD. The whole word must
    // match: "adds" is NORMAL.
    for (const auto& c : std::vector<BlendCase>{{" ADD ", BlendMode::ADD},
                                                {"hardLight", BlendMode::HARDLIGHT},
                                                {"subtract", BlendMode::SUBTRACT},
                                                {"normal", BlendMode::NORMAL},
                                                {"adds", BlendMode::NORMAL},
                                                {"", BlendMode::NORMAL}})
        EXPECT_EQ(ZardleLua::blendModeFromString(c.name), c.expected) << c.name;

    struct EaseCase {
        const char* name;
        EaseFunction expected;
    };
    // Trimmed and matched in any case, like blend modes. "quad" without a direction names no curve
    // and gives linear.
    for (const auto& c : std::vector<EaseCase>{{"quadout", FlxEase::quadOut},
                                               {"  QuAdOuT ", FlxEase::quadOut},
                                               {"smoothstepout", FlxEase::smoothStepOut},
                                               {"smootherStepInOut", FlxEase::smootherStepInOut},
                                               {"quad", FlxEase::linear},
                                               {"", FlxEase::linear},
                                               {"linear", FlxEase::linear}})
        EXPECT_EQ(ZardleLua::getFlxEaseByString(c.name), c.expected) << c.name;
}

TEST_F(LuaHostTest, ScriptObjectsAndScreenFieldsByName) {
    auto sprite = make<ModchartSprite>();
    auto text = make<ModchartText>();
    // "both" stands in the two maps with different objects, so the result tells which map was
    // asked first. "label" is a text only.
    play->modchartSprites["both"] = sprite;
    play->modchartTexts["both"] = text;
    play->modchartTexts["label"] = text;
    auto script = host("");
    EXPECT_EQ(script->getObjectDirectly("both").asRef(), sprite) << "the sprite wins a shared tag";
    EXPECT_EQ(script->getObjectDirectly("label").asRef(), text);
    // The false leaves the texts out of the search, and "label" has no sprite to fall back on.
    EXPECT_TRUE(script->getObjectDirectly("label", false).isNull());
    EXPECT_EQ(ZardleLua::tweenShit("t", "both").asRef(), text) << "the text wins in a tween";

    play->boyfriend = make<Boyfriend>(0, 0, "nobody");
    play->boyfriend->scale.set(2, 3);
    // The walk stops one segment early, at the scale point, so a caller can read or write "x" in
    // it.
    const Dynamic scale = script->getPropertyLoopThingWhatever({"boyfriend", "scale", "x"});
    EXPECT_DOUBLE_EQ(scale["x"].toFloat(), 2) << "the holder of the last segment, not the number";
    // This lookup follows the path to its end and gives the number itself. Spaces go even from the
    // middle of a segment, so "boy friend" finds boyfriend.
    EXPECT_DOUBLE_EQ(ZardleLua::tweenShit("t", "boy friend . scale . y").toFloat(), 3) << "spaces go";

    // During game over the overlay's own fields answer; texts always come from the play screen.
    play->scoreTxt = make<FlxText>();
    auto over = make<GameOverSubstate>(0, 0);
    // A different object from the play screen's boyfriend, so the comparison shows which screen
    // answered.
    over->boyfriend = make<Boyfriend>(0, 0, "nobody");
    play->isDead = true;
    GameOverSubstate::instance = over.get();
    EXPECT_EQ(script->getObjectDirectly("boyfriend").asRef(), over->boyfriend);
    EXPECT_EQ(ZardleLua::getTextObject("scoreTxt"), play->scoreTxt);
    EXPECT_EQ(ZardleLua::getTextObject("label"), text);
    // The field exists but holds no text, so the answer is null.
    EXPECT_EQ(ZardleLua::getTextObject("boyfriend"), nullptr);
    // The instance is static and would outlive this test; left set, it would lead later lookups to
    // this overlay.
    GameOverSubstate::instance = nullptr;
    play->isDead = false;
}

TEST_F(LuaHostTest, ResettingTagsAndCancelling) {
    auto added = make<ModchartSprite>();
    auto loose = make<ModchartSprite>();
    // No script call adds the sprite here, so the flag that goes with being added is set by hand.
    added->wasAdded = true;
    play->add(added);
    // Added second, at index 1. Once the first sprite is removed it must stand at index 0; a slot
    // merely emptied would leave the length at 2.
    auto other = make<FlxSprite>();
    play->add(other);
    play->modchartSprites["added"] = added;
    play->modchartSprites["loose"] = loose;
    ZardleLua::resetSpriteTag("added");
    ZardleLua::resetSpriteTag("loose");
    ZardleLua::resetSpriteTag("none");
    EXPECT_TRUE(play->modchartSprites.empty());
    EXPECT_EQ(play->length(), 1) << "the added one's place closes";
    EXPECT_EQ(play->members[0], other);
    EXPECT_FALSE(added->exists);
    EXPECT_FALSE(loose->exists);

    auto timer = make<FlxTimer>();
    play->modchartTimers["t"] = timer;
    ZardleLua::cancelTimer("t");
    // The second call finds no timer under the tag and must do nothing.
    ZardleLua::cancelTimer("t");
    EXPECT_TRUE(play->modchartTimers.empty());
}
