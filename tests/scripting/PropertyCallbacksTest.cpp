// Scripts read and write the game by name: paths, group members, statics, drawing order, graphics.
#include "content/ClientPrefs.h"
#include "play/GameOverSubstate.h"
#include "play/Note.h"
#include "scripting/DebugLuaText.h"
#include "scripting/ModchartSprite.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "input/FlxMouse.h"

#include "LuaHostFixture.h"

TEST_F(LuaHostTest, PathsFromTheScreenAndFromScriptObjects) {
    auto script = host(RUNNER);
    // The 5 is what the 'box.x' row reads back.
    auto box = make<ModchartSprite>(5, 6);
    play->modchartSprites["box"] = box;
    play->boyfriend = make<Boyfriend>(0, 0, "nobody");
    // The row that writes 'lots' expects this value to survive, so no row before it may write
    // health.
    play->health = 1.5;
    struct Case {
        const char* line;
        Dynamic expected;
    };
    // A row that writes joins setter and getter with "or": the setter gives nil or false, so Lua
    // goes on to the getter and the row yields what was really stored. The rows share one screen
    // and run in order. Values take the type of the field: 12.9 into combo is cut to 12, and 7
    // into ratingName becomes "7".
    const std::vector<Case> cases = {
        {"getProperty('box.x')", Dynamic(5)},
        {"getProperty('box')", Dynamic()}, // one segment: the screen's own field
        {"getProperty('health')", Dynamic(1.5)},
        {"getProperty('nothing.x')", Dynamic()},
        {"getProperty('boyfriend.curCharacter')", Dynamic("nobody")},
        {"(setProperty('boyfriend.scale.x', 2.5) or getProperty('boyfriend.scale.x'))", Dynamic(2.5)},
        {"(setProperty('box.alpha', 0.25) or getProperty('box.alpha'))", Dynamic(0.25)},
        {"(setProperty('nothing.x', 3) or getProperty('nothing.x'))", Dynamic()},
        {"(setProperty('combo', 12.9) or getProperty('combo'))", Dynamic(12)},
        {"(setProperty('ratingName', 7) or getProperty('ratingName'))", Dynamic("7")},
        {"(setProperty('health', 'lots') or getProperty('health'))", Dynamic(1.5)}, // refused, unchanged
        {"getPropertyFromClass('ClientPrefs', 'downScroll')", Dynamic(false)},
        {"getPropertyFromClass('flixel.FlxG', 'width')", Dynamic(1280.0)},
        {"getPropertyFromClass('NoSuchClass', 'x')", Dynamic()},
        {"getPropertyFromClass('flixel.FlxG', 'save')", Dynamic()},
    };
    // Opened before the loop, since a refused write such as 'lots' into health is traced while the
    // rows run.
    TraceCapture traces;
    for (const auto& c : cases) {
        const Dynamic value = run(script, c.line);
        EXPECT_TRUE(value == c.expected) << c.line << " gave " << value.toString();
    }
    // Read from the C++ side as well, so a setter and getter that agreed only with each other
    // would not pass.
    EXPECT_DOUBLE_EQ(play->boyfriend->scale.x, 2.5);
    EXPECT_TRUE(traces.saw("refused")) << "a refused write is traced";

    // Starts as false so that the true below can only come from the script. The name is itself a
    // path, followed from a static field.
    FlxG::mouse.visible = false;
    run(script, "setPropertyFromClass('flixel.FlxG', 'mouse.visible', true)");
    EXPECT_TRUE(FlxG::mouse.visible);
    run(script, "setPropertyFromClass('ClientPrefs', 'downScroll', true)");
    EXPECT_TRUE(ClientPrefs::downScroll);
    // A static lives as long as the test program, so it is put back for the tests that follow.
    ClientPrefs::downScroll = false;

    // The same path reaches the overlay's character while the player is dead.
    auto over = make<GameOverSubstate>(0, 0);
    // The play screen keeps its own boyfriend at x 0, so the two checks at the end show which of
    // them took the 42.
    over->boyfriend = make<Boyfriend>(0, 0, "dead");
    play->isDead = true;
    GameOverSubstate::instance = over.get();
    run(script, "setProperty('boyfriend.x', 42)");
    GameOverSubstate::instance = nullptr;
    play->isDead = false;
    EXPECT_DOUBLE_EQ(over->boyfriend->x, 42);
    EXPECT_DOUBLE_EQ(play->boyfriend->x, 0);
}

TEST_F(LuaHostTest, GroupsAndListsByIndex) {
    // Messages meant for the script's writer become members of this group, and the test reads them
    // back from there at the end.
    play->luaDebugGroup = make<FlxTypedGroup<DebugLuaText>>();
    auto script = host(std::string(RUNNER) + "function onCreate() luaDebugMode = true end");
    play->notes = make<FlxTypedGroup<Note>>();
    auto first = make<Note>(100, 0);
    play->notes->add(first);
    // These notes have strum times 200, 201, 202 and note data 0, 1, 2, so an entry can be
    // recognised by either field.
    for (int i = 0; i < 3; ++i) play->unspawnNotes.push_back(make<Note>(200 + i, i));
    play->singAnimations = {"a", "b"};
    struct Case {
        const char* line;
        Dynamic expected;
    };
    // The same calls serve a group (notes) and a plain list (unspawnNotes). An index past the end
    // gives nil for both. An index of 0.9 is cut to 0. 'length' belongs to the group and not to
    // the note in it, and 'notes.length' leads to a number, which has no entries, so both give
    // nil.
    const std::vector<Case> cases = {
        {"getPropertyFromGroup('notes', 0, 'strumTime')", Dynamic(100)},
        {"getPropertyFromGroup('notes', 5, 'strumTime')", Dynamic()},
        {"getPropertyFromGroup('unspawnNotes', 2, 'noteData')", Dynamic(2)},
        {"getPropertyFromGroup('unspawnNotes', 9, 'noteData')", Dynamic()},
        {"(setPropertyFromGroup('unspawnNotes', 1, 'scale.x', 3) or getPropertyFromGroup('unspawnNotes', 1, "
         "'scale.x'))",
         Dynamic(3)},
        {"getPropertyFromGroup('notes', 0.9, 'noteData')", Dynamic(0)}, // the integer part of the index
        {"getPropertyFromGroup('notes', 0, 'length')", Dynamic()},
        {"getPropertyFromGroup('notes.length', 0, 'x')", Dynamic()},
    };
    for (const auto& c : cases) {
        const Dynamic value = run(script, c.line);
        EXPECT_TRUE(value == c.expected) << c.line << " gave " << value.toString();
    }
    EXPECT_DOUBLE_EQ(play->unspawnNotes[1]->scale.x, 3);
    // The whole list of messages is compared, so one from another row would fail the test too;
    // index 5 of the group has to stay silent.
    std::vector<std::string> lines;
    for (const auto& line : play->luaDebugGroup->members) lines.push_back(line->getText());
    EXPECT_EQ(lines, (std::vector<std::string>{"Object #9 from group: unspawnNotes doesn't exist!"}))
        << "only the list's missing entry is told";

    // With the third argument true the note leaves the group but lives on, and the place closes,
    // so the length falls from 1 to 0.
    run(script, "removeFromGroup('notes', 0, true)");
    EXPECT_EQ(play->notes->length(), 0);
    EXPECT_TRUE(first->exists) << "kept, not destroyed";
    run(script, "removeFromGroup('unspawnNotes', 0)");
    // Asserted because the next line indexes the list, which is undefined on an empty vector. With
    // the note of time 200 gone, the one of 201 moves to the front.
    ASSERT_EQ(play->unspawnNotes.size(), 2u);
    EXPECT_DOUBLE_EQ(play->unspawnNotes[0]->strumTime, 201);
}

TEST_F(LuaHostTest, ListEntriesByWholeNumberOrByName) {
    auto script = host(RUNNER);
    // The values are in field order: the event is "Hey!" and value1 is "BF", as the reads below
    // show.
    play->eventNotes = {{100, "Hey!", "BF", ""}};
    EXPECT_TRUE(run(script, "getPropertyFromGroup('eventNotes', 0, 'event')") == Dynamic("Hey!"));
    // A number as the third argument asks for an entry by position. A record has only named
    // fields, so the answer is nil.
    EXPECT_TRUE(run(script, "getPropertyFromGroup('eventNotes', 0, 1)").isNull())
        << "an entry of a record: none";
    EXPECT_TRUE(run(script, "getPropertyFromGroup('eventNotes', 0, 'value1')") == Dynamic("BF"));
}

TEST_F(LuaHostTest, DrawingOrderOfScriptObjectsAndScreenFields) {
    play->luaDebugGroup = make<FlxTypedGroup<DebugLuaText>>();
    auto script = host(std::string(RUNNER) + "function onCreate() luaDebugMode = true end");
    auto a = make<FlxSprite>(), b = make<FlxSprite>();
    // These two take places 0 and 1, which is why boyfriend, added after them, is expected at 2.
    play->add(a);
    play->add(b);
    auto loose = make<ModchartSprite>();
    play->modchartSprites["loose"] = loose;
    play->boyfriend = make<Boyfriend>(0, 0, "nobody");
    play->add(play->boyfriend);
    EXPECT_TRUE(run(script, "getObjectOrder('loose')") == Dynamic(-1)) << "made, never added";
    EXPECT_TRUE(run(script, "getObjectOrder('boyfriend')") == Dynamic(2));
    EXPECT_TRUE(run(script, "getObjectOrder('nobody')") == Dynamic(-1));
    run(script, "setObjectOrder('boyfriend', 0)");
    EXPECT_EQ(play->members[0], play->boyfriend);
    // Placing works for an object that is not on the screen yet: it goes in at 1, behind the
    // boyfriend just moved to 0.
    run(script, "setObjectOrder('loose', 1)");
    EXPECT_EQ(play->members[1], loose);
    EXPECT_FALSE(loose->wasAdded) << "placed, but still not added by the script";
    run(script, "setObjectOrder('nobody', 1)");
    // One message comes from asking for the order of 'nobody' and one from setting it. 'loose'
    // also answered -1 but must leave no message, because its tag is known.
    std::vector<std::string> lines;
    for (const auto& line : play->luaDebugGroup->members) lines.push_back(line->getText());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Object nobody doesn't exist!", "Object nobody doesn't exist!"}));

    const auto frames = loose->numFrames();
    run(script, "loadGraphic('loose', '')");
    EXPECT_EQ(loose->numFrames(), frames) << "an empty image name changes nothing";
}
