// Script sprites: tags, placement on the screen, graphics and colours, animations, look-ups and
// their messages, and the older sprite names.
#include "play/GameOverSubstate.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ModchartText.h"
#include "sprites/Character.h"

#include "display/FlxSpriteGroup.h"
#include "graphics/FlxCamera.h"

#include "LuaHostFixture.h"

namespace {

const std::string DEBUG = std::string(RUNNER) + "function onCreate() luaDebugMode = true end\n";

// Lines of the captured trace that are among `wanted` (in order).
std::vector<std::string> linesAmong(const TraceCapture& traces, const std::vector<std::string>& wanted) {
    // Endings are compared, so a prefix in front of the message does not matter, and the wanted
    // text itself is kept, which lets a test compare whole lists. The length check must come
    // first: size() is unsigned, and a shorter line would wrap the subtraction.
    std::vector<std::string> seen;
    for (const auto& line : traces.lines)
        for (const auto& w : wanted)
            if (line.size() >= w.size() && line.compare(line.size() - w.size(), w.size(), w) == 0)
                seen.push_back(w);
    return seen;
}

} // namespace

TEST_F(LuaHostTest, ScriptSpritesKeepOnePerTagAndTheirPlaceOnScreen) {
    auto script = host(RUNNER);
    auto back = make<FlxSprite>();
    play->gfGroup = make<FlxSpriteGroup>();
    play->dadGroup = make<FlxSpriteGroup>();
    play->boyfriendGroup = make<FlxSpriteGroup>();
    // This order sets the indices checked below: back 0, the third character 1, the opponent 2 and
    // the player 3. A script sprite put behind them takes index 1 and pushes the groups up.
    for (Ref<FlxBasic> member : {Ref<FlxBasic>(back), Ref<FlxBasic>(play->gfGroup),
                                 Ref<FlxBasic>(play->dadGroup), Ref<FlxBasic>(play->boyfriendGroup)})
        play->add(member);

    run(script, "makeLuaSprite('a.b', '', 3, 4)");
    ASSERT_EQ(play->modchartSprites.count("ab"), 1u) << "dots leave the tag";
    auto first = play->modchartSprites["ab"];
    EXPECT_DOUBLE_EQ(first->x, 3);
    run(script, "addLuaSprite('a.b')");
    EXPECT_FALSE(first->wasAdded) << "other functions use the tag as given";
    run(script, "addLuaSprite('ab')");
    EXPECT_EQ(play->indexOf(first), 1) << "behind the lowest character group";
    run(script, "addLuaSprite('ab', true)");
    EXPECT_EQ(play->indexOf(first), 1) << "adding twice keeps the first place";
    // With false the sprite only leaves the screen and its tag stays usable; without that
    // argument, as for 'd' below, it is destroyed and the tag forgotten.
    run(script, "removeLuaSprite('ab', false)");
    EXPECT_EQ(play->indexOf(first), -1);
    EXPECT_EQ(play->modchartSprites.count("ab"), 1u);
    run(script, "addLuaSprite('ab', true)");
    EXPECT_EQ(play->indexOf(first), play->length() - 1) << "re-added in front";

    // `first` still holds the old sprite, so its state can be checked after its tag has gone to a
    // new one.
    run(script, "makeLuaSprite('ab')");
    EXPECT_EQ(play->indexOf(first), -1) << "a reused tag takes the old sprite off the screen";
    EXPECT_FALSE(first->exists);
    EXPECT_NE(play->modchartSprites["ab"], first);

    // The player's group below the third character's wins, wherever the opponent's is.
    play->remove(play->gfGroup, true);
    play->add(play->gfGroup); // back, dad, bf, gf
    // The opponent's group at 1 is lower, yet the sprite goes to 2, the player's place, because
    // the player at 2 is below the third character at 3.
    run(script, "makeLuaSprite('c') or addLuaSprite('c')");
    EXPECT_EQ(play->indexOf(play->modchartSprites["c"]), 2);

    // On the game-over overlay: behind its player.
    auto over = make<GameOverSubstate>(0, 0);
    // The index is taken before anything is added: the sprite then gets this place, the player
    // moves up by one, and the removal brings the player back to it.
    const int player = over->indexOf(over->boyfriend);
    ASSERT_GE(player, 0);
    play->isDead = true;
    GameOverSubstate::instance = over.get();
    run(script, "makeLuaSprite('d') or addLuaSprite('d')");
    EXPECT_EQ(over->indexOf(play->modchartSprites["d"]), player);
    EXPECT_EQ(over->indexOf(over->boyfriend), player + 1);
    run(script, "removeLuaSprite('d')");
    // `instance` is a plain pointer to the local `over`, so it is cleared before `over` goes out
    // of scope. The removal comes earlier, while the overlay that shows the sprite is still in
    // place.
    GameOverSubstate::instance = nullptr;
    play->isDead = false;
    EXPECT_EQ(over->indexOf(over->boyfriend), player);
    EXPECT_EQ(play->modchartSprites.count("d"), 0u) << "destroyed and forgotten";
}

TEST_F(LuaHostTest, ScriptGraphicsReadTheirColourTextsAndStayWithinBounds) {
    auto script = host(RUNNER);
    run(script, "makeLuaSprite('box')");
    struct Case {
        const char* color;
        int pixel; // as a script reads it
    };
    // Pixels come back as signed 32-bit values, hence the casts. A colour whose alpha byte is 0
    // reads as 0 whatever its other bytes: '0x00FF00' is 0x0000FF00, green without alpha, and
    // gives 0.
    const std::vector<Case> cases = {
        {"'00FF00'", static_cast<int>(0xFF00FF00u)}, // opaque
        {"'0x00FF00'", 0},                           // alpha 0
        {"'0x8000FF00'", static_cast<int>(0x8000FF00u)},
        {"'red'", 0}, // "0xffred" reads ff: transparent blue
        {"nil", 0},
        {"'FF0000'", static_cast<int>(0xFFFF0000u)},
    };
    for (const auto& c : cases) {
        run(script, std::string("makeGraphic('box', 4, 3, ") + c.color + ")");
        EXPECT_EQ(run(script, "getPixelColor('box', 1, 1)").toInt(), c.pixel) << c.color;
    }
    auto box = play->modchartSprites["box"];
    EXPECT_EQ(box->frameWidth, 4);
    EXPECT_EQ(run(script, "getPixelColor('box', 9, 9)").toInt(), 0) << "outside the frame";
    EXPECT_EQ(run(script, "getPixelColor('nobody', 0, 0)").toInt(), 0);

    TraceCapture traces;
    // 100000 x 100000 is 10,000,000,000 pixels, more than a 32-bit int can hold. A refused size
    // leaves a graphic one pixel wide, not the earlier one of width 4.
    run(script, "makeGraphic('box', 100000, 100000, 'FFFFFF')");
    EXPECT_EQ(box->frameWidth, 1);
    EXPECT_TRUE(traces.saw("larger than a script may make"));
    run(script, "makeGraphic('box', 8000, 8000, 'FFFFFF')"); // 64 M pixels: above the script cap
    EXPECT_EQ(box->frameWidth, 1);
    run(script, "makeGraphic('box', 0, -5, 'FFFFFF')");
    EXPECT_EQ(box->frameWidth, 0) << "below 1: an empty graphic";
}

TEST_F(LuaHostTest, ScriptSpritesAnimateFromAtlases) {
    // Frames are numbered across the atlas: the idle ones are 0 to 3 and the flash ones 4 and 5.
    writeAtlas("spinner", {{"spin idle", 4}, {"spin flash", 2}});
    auto script = host(RUNNER);
    run(script, "makeAnimatedLuaSprite('s', 'spinner', 1, 2)");
    auto s = play->modchartSprites["s"];
    ASSERT_EQ(s->numFrames(), 6);
    // Spaces round the list are ignored, and 'x', which is no number, counts as index 0.
    run(script, "addAnimationByIndices('s', 'picked', 'spin idle', ' 0,2,x ', 12)");
    ASSERT_NE(s->animation.getByName("picked"), nullptr);
    EXPECT_EQ(s->animation.getByName("picked")->frames, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(s->animation.name(), "picked") << "the first animation plays at once";
    run(script, "addAnimationByPrefix('s', 'flash', 'spin flash')");
    EXPECT_EQ(s->animation.getByName("flash")->frames, (std::vector<int>{4, 5}));
    EXPECT_TRUE(s->animation.getByName("flash")->looped);
    EXPECT_EQ(s->animation.name(), "picked");
    // Frame 1 counts within the animation, so of {4, 5} it is atlas frame 5.
    run(script, "objectPlayAnimation('s', 'flash', true, 1)");
    EXPECT_EQ(s->animation.name(), "flash");
    EXPECT_EQ(s->animation.getFrameIndex(), 5);
}

TEST_F(LuaHostTest, SpriteLookupsTellWhatTheyMissOnlyInDebugMode) {
    auto script = host(DEBUG);
    // A second script without the switch makes the same failing call, which shows that debug mode
    // belongs to the script making the call.
    auto quiet = host(RUNNER, "quiet");
    run(script, "makeLuaSprite('box') or makeGraphic('box', 10, 10, 'FFFFFF')");
    run(script, "makeLuaText('cap', 'hi', 100, 0, 0)");
    play->camHUD = make<FlxCamera>();
    {
        TraceCapture traces;
        run(quiet, "setGraphicSize('nobody', 5)");
        EXPECT_FALSE(traces.saw("Couldnt find object"));
        run(script, "setGraphicSize('nobody', 5)");
        EXPECT_TRUE(traces.saw("Couldnt find object: nobody"));
    }
    run(script, "setGraphicSize('box', 40)");
    EXPECT_DOUBLE_EQ(play->modchartSprites["box"]->width, 40);
    EXPECT_TRUE(run(script, "setObjectCamera('cap', 'HUD')") == Dynamic(true)) << "texts are found";
    {
        TraceCapture traces;
        EXPECT_TRUE(run(script, "setBlendMode('cap', 'add')") == Dynamic(false)) << "texts are not";
        EXPECT_TRUE(traces.saw("Object cap doesn't exist!"));
        // 'overlay' and 'OVERLAY' are one mode, so the second gives no new message, and 'add'
        // gives none; that leaves a count of 1.
        run(script, "setBlendMode('box', 'overlay')");
        run(script, "setBlendMode('box', 'OVERLAY')");
        run(script, "setBlendMode('box', 'add')");
        int told = 0;
        for (const auto& line : traces.lines) told += line.find("drawn as NORMAL") != std::string::npos;
        EXPECT_EQ(told, 1) << "once per mode the renderer does not draw";
    }
    EXPECT_EQ(play->modchartSprites["box"]->blend, BlendMode::ADD);

    auto box = play->modchartSprites["box"];
    // From 0, 0 a positive coordinate proves a move. The axis text is trimmed and read without
    // regard to case: '  X ' changes x alone.
    box->setPosition(0, 0);
    run(script, "screenCenter('box', '  X ')");
    EXPECT_GT(box->x, 0);
    EXPECT_DOUBLE_EQ(box->y, 0);
    run(script, "screenCenter('box', '')");
    EXPECT_GT(box->y, 0);
    EXPECT_TRUE(run(script, "objectsOverlap('box', 'nobody')") == Dynamic(false));
}

TEST_F(LuaHostTest, OlderSpriteNamesTellTheyAreDeprecatedFirst) {
    const std::string deprecation = "setLuaSpriteCamera is deprecated! Use setObjectCamera instead";
    const std::string missing = "Lua sprite with tag: x doesn't exist!";
    struct Case {
        const char* switches;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"luaDebugMode = true", {deprecation, missing}},
        {"luaDebugMode = true; luaDeprecatedWarnings = false", {missing}},
        {"luaDebugMode = false", {}},
    };
    for (const auto& c : cases) {
        // Each case needs its own script because onCreate sets the switches. The capture begins
        // after loading, so it holds only what the call itself writes.
        auto script = host(std::string(RUNNER) + "function onCreate() " + c.switches + " end");
        TraceCapture traces;
        EXPECT_TRUE(run(script, "setLuaSpriteCamera('x', 'hud')") == Dynamic(false));
        EXPECT_EQ(linesAmong(traces, {deprecation, missing}), c.lines) << c.switches;
    }
    auto script = host(RUNNER);
    run(script, "makeLuaSprite('old') or scaleLuaSprite('old', 2, 3)");
    // The path reaches into the sprite's scale: x becomes 4 while y keeps the 3 that
    // scaleLuaSprite gave it.
    run(script, "setPropertyLuaSprite('old', 'scale.x', 4)");
    EXPECT_TRUE(run(script, "getPropertyLuaSprite('old', 'scale.x')") == Dynamic(4));
    EXPECT_TRUE(run(script, "getPropertyLuaSprite('old', 'scale.y')") == Dynamic(3));
    EXPECT_TRUE(run(script, "getPropertyLuaSprite('nobody', 'x')").isNull());
}

TEST_F(LuaHostTest, ScriptTextsStartOnTheHudAndRestyleByTag) {
    // The HUD camera has to exist before the text, which gets it when made.
    play->camHUD = make<FlxCamera>();
    auto script = host(RUNNER);
    run(script, "makeLuaText('a.b', 'Hello', 300, 10, 20)");
    ASSERT_EQ(play->modchartTexts.count("ab"), 1u);
    auto text = play->modchartTexts["ab"];
    EXPECT_EQ(text->getColor(), 0xFFFFFFFFu);
    EXPECT_EQ(text->getSize(), 16);
    EXPECT_EQ(text->getAlignment(), FlxTextAlign::CENTER);
    EXPECT_DOUBLE_EQ(text->getBorderSize(), 2);
    EXPECT_EQ(text->getBorderStyle(), FlxTextBorderStyle::OUTLINE);
    // A missing camera list must stop the test here, since the next check reads through it.
    ASSERT_TRUE(text->cameras);
    EXPECT_EQ(text->cameras->at(0), play->camHUD);
    EXPECT_DOUBLE_EQ(text->scrollFactor.x, 0);

    struct Case {
        const char* alignment;
        FlxTextAlign expected;
    };
    // The order matters: 'justify' comes after RIGHT and nil after CENTER, so LEFT there is newly
    // set and not the old value kept. Case and outer spaces do not count.
    for (const Case& c : std::vector<Case>{{"' Right '", FlxTextAlign::RIGHT},
                                           {"'justify'", FlxTextAlign::LEFT},
                                           {"'CENTER'", FlxTextAlign::CENTER},
                                           {"nil", FlxTextAlign::LEFT}}) {
        run(script, std::string("setTextAlignment('ab', ") + c.alignment + ")");
        EXPECT_EQ(text->getAlignment(), c.expected) << c.alignment;
    }
    run(script, "setTextColor('ab', 'FF0000')");
    EXPECT_EQ(text->getColor(), 0xFFFF0000u);
    // With the prefix the digits are the whole ARGB value, so these six leave alpha at 0.
    run(script, "setTextColor('ab', '0xFF0000')");
    EXPECT_EQ(text->getColor(), 0x00FF0000u);
    run(script, "setTextBorder('ab', 3, '00FF00') or setTextSize('ab', 30) or setTextString('ab', 'Bye')");
    EXPECT_EQ(text->getBorderColor(), 0xFF00FF00u);
    EXPECT_DOUBLE_EQ(text->getBorderSize(), 3);
    EXPECT_TRUE(run(script, "getTextSize('ab')") == Dynamic(30));
    EXPECT_TRUE(run(script, "getTextString('ab')") == Dynamic("Bye"));
    EXPECT_TRUE(run(script, "getTextWidth('ab')") == Dynamic(300));
    // A missing tag has its own answer in each getter: -1 for the size, null for the string and 0
    // for the width.
    EXPECT_TRUE(run(script, "getTextSize('nobody')") == Dynamic(-1));
    EXPECT_TRUE(run(script, "getTextString('nobody')").isNull());
    EXPECT_TRUE(run(script, "getTextWidth('nobody')") == Dynamic(0));

    run(script, "setTextFont('ab', 'other.ttf')");
    EXPECT_TRUE(run(script, "getTextFont('ab')") == Dynamic("assets/fonts/other.ttf"));
    run(script, "setTextFont('ab', '../../etc/passwd')");
    EXPECT_TRUE(run(script, "getTextFont('ab')") == Dynamic("assets/fonts/other.ttf")) << "a refused name";
    run(script, "addLuaText('ab') or addLuaText('ab')");
    int copies = 0;
    // Members are counted one by one because indexOf gives a single place and would not show a
    // second copy.
    for (const auto& member : play->members) copies += member == text;
    EXPECT_EQ(copies, 1);
    run(script, "removeLuaText('ab')");
    EXPECT_EQ(play->indexOf(text), -1);
    EXPECT_EQ(play->modchartTexts.count("ab"), 0u);

    // The play screen's own text fields, also while the game-over overlay is shown.
    play->scoreTxt = make<FlxText>();
    auto over = make<GameOverSubstate>(0, 0);
    play->isDead = true;
    GameOverSubstate::instance = over.get();
    run(script, "setTextString('scoreTxt', 'Dead')");
    // Both switches go back before `over` is destroyed, which `instance` does not keep alive.
    GameOverSubstate::instance = nullptr;
    play->isDead = false;
    EXPECT_EQ(play->scoreTxt->getText(), "Dead");
}
