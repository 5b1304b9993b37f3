// Queries, random numbers, the scripts' save stores and file texts; score, health, keys and colours.
#include "scripting/ModchartText.h"
#include "scripting/QueryCallbacks.h"

#include "core/FlxG.h"
#include "display/FlxSpriteGroup.h"
#include "save/FlxSave.h"

#include "LuaHostFixture.h"

#include <filesystem>

TEST_F(LuaHostTest, QueriesFindScriptObjectsAndGiveZeroForNothing) {
    auto script = host(RUNNER);
    run(script, "makeLuaText('cap', 'hi', 100, 10, 20)");
    auto cap = play->modchartTexts["cap"];
    // The midpoint is taken from the width, the graphic midpoint from the frame's height. Dividing
    // by 2.0 keeps the half pixel should the height be an odd whole number.
    EXPECT_DOUBLE_EQ(run(script, "getMidpointX('cap')").toFloat(), cap->x + cap->width / 2);
    EXPECT_DOUBLE_EQ(run(script, "getGraphicMidpointY('cap')").toFloat(), cap->y + cap->frameHeight / 2.0);
    EXPECT_TRUE(run(script, "getMidpointX('nothing')") == Dynamic(0));
    // The field exists on the screen but is a number, so it has no position and gives 0 like an
    // unknown name.
    EXPECT_TRUE(run(script, "getScreenPositionX('health')") == Dynamic(0)) << "not an object";
}

TEST_F(LuaHostTest, RandomDrawsHonourTheirExclusions) {
    // Runs the line n times and keeps each result, turned to text, as a key. What comes back is
    // the set of distinct results, and booleans show up as "true" and "false".
    auto script = host(RUNNER + std::string(R"(
        function draws(line, n)
            local seen = {}
            for i = 1, n do seen[tostring(assert(loadstring("return " .. line))())] = true end
            return seen
        end)"));
    // 300 draws make a chance miss negligible: with four sides left on the die, one given side
    // stays unseen with probability 0.75 to the power 300, about 10 to the power -37.
    auto seen = [&](const std::string& line) { return script->call("draws", {Dynamic(line), Dynamic(300)}); };
    // The space after the comma is deliberate: the 4 has to be excluded as well as the 2.
    const Dynamic dice = seen("getRandomInt(1, 6, '2, 4')");
    EXPECT_TRUE(dice["2"].isNull() && dice["4"].isNull());
    EXPECT_FALSE(dice["1"].isNull());
    // Asks about 0 because an empty or unreadable item taken for the number 0 would exclude just
    // that value.
    EXPECT_FALSE(seen("getRandomInt(0, 1)")["0"].isNull()) << "the empty default excludes nothing";
    EXPECT_FALSE(seen("getRandomInt(0, 1, 'x')")["0"].isNull()) << "nor does an unreadable item";
    const Dynamic all = seen("getRandomInt(3, 4, '3,4')");
    EXPECT_EQ(all.objectPtr()->size(), 1u);
    EXPECT_FALSE(all["3"].isNull()) << "everything excluded: the minimum";
    EXPECT_EQ(seen("getRandomBool(0)").objectPtr()->size(), 1u);
    EXPECT_FALSE(seen("getRandomBool(0)")["false"].isNull());
    EXPECT_FALSE(seen("getRandomBool(100)")["true"].isNull());
    // Only the minimum is given, so the maximum is the default of 1.
    for (int i = 0; i < 50; ++i) {
        const double x = run(script, "getRandomFloat(0.5)").toFloat();
        EXPECT_TRUE(x >= 0.5 && x <= 1) << x;
    }
}

TEST_F(LuaHostTest, ScriptStoresLiveInTheirOwnFolder) {
    auto script = host(std::string(RUNNER) + "function onCreate() luaDebugMode = true end");
    FlxSave::forgetStores();
    TraceCapture traces;
    run(script, "initSaveData('luaDemo')");
    // Asserted because the map's [] on the next line would insert an empty entry for an absent
    // tag, and that entry would then be dereferenced.
    ASSERT_EQ(play->modchartSaves.count("luaDemo"), 1u);
    const std::filesystem::path file = play->modchartSaves["luaDemo"]->filePath();
    EXPECT_NE(file.string().find("scripts/brindleenginemods/luaDemo"), std::string::npos) << file;
    run(script, "setDataFromSave('luaDemo', 'best', 12)");
    EXPECT_TRUE(run(script, "getDataFromSave('luaDemo', 'best')") == Dynamic(12)) << "before any flush";
    // The tag is taken, so the second call with another folder is only traced.
    run(script, "initSaveData('luaDemo', 'elsewhere')");
    EXPECT_TRUE(traces.saw("Save file already initialized: luaDemo"));
    EXPECT_NE(play->modchartSaves["luaDemo"]->filePath(), std::filesystem::path())
        << "the first binding stays";

    // Names of the game's own stores bind only inside the scripts' folder.
    FlxG::save.bind("zardle", "dorrimew");
    // The script below asks for the same name and folder. Its write must land in another file and
    // leave this value alone.
    FlxG::save.data.set("weekCompleted", "kept");
    run(script, "initSaveData('zardle', 'dorrimew') or setDataFromSave('zardle', 'weekCompleted', 'lost')");
    EXPECT_TRUE(FlxG::save.data["weekCompleted"] == Dynamic("kept"));
    EXPECT_NE(play->modchartSaves["zardle"]->filePath(), FlxG::save.filePath());

    // Names that are not plain bind nothing.
    for (const char* call :
         {"initSaveData('../x')", "initSaveData('a/b')", "initSaveData('x', '../dorrimew')",
          "initSaveData('x', '/etc')", "initSaveData('x\\0y')", "initSaveData('')"}) {
        // Counted afresh for each call, so a refused name may not leave even an empty entry in the
        // map. The names cover parent folders, separators, an absolute path, a zero byte and the
        // empty name.
        const size_t before = play->modchartSaves.size();
        run(script, call);
        EXPECT_EQ(play->modchartSaves.size(), before) << call;
    }
    EXPECT_TRUE(traces.saw("A script save store was refused"));
    EXPECT_TRUE(run(script, "getDataFromSave('../x', 'a')").isNull());
    EXPECT_TRUE(traces.saw("Save file not initialized: ../x"));

    // Odd bytes in values and field names flush and read back whole.
    run(script, "setDataFromSave('luaDemo', 'odd\\0name', 'nul\\0and\\255\\254bytes')");
    run(script, "flushSaveData('luaDemo')");
    // Dropping the stores held in memory makes the reads below depend on the flushed file.
    FlxSave::forgetStores();
    FlxSave again;
    ASSERT_TRUE(again.bind("luaDemo", std::string(QueryCallbacks::SAVE_ROOT) + "brindleenginemods"));
    EXPECT_TRUE(again.data["best"] == Dynamic(12));
    // The length of 8 counts "odd", the zero byte and "name". Without it the string would end at
    // the zero byte and ask for "odd".
    EXPECT_FALSE(again.data[std::string("odd\0name", 8)].isNull());
    FlxG::save.close();
    FlxSave::forgetStores();
}

TEST_F(LuaHostTest, TextFilesComeFromModsUnlessSkipped) {
    // The same path exists in both folders, so the text that comes back tells which one was read.
    tree.write("mods/data/lines.txt", "from mods");
    tree.write("assets/data/lines.txt", "from assets");
    tree.write("assets/data/empty.txt", "");
    auto script = host(RUNNER);
    EXPECT_TRUE(run(script, "getTextFromFile('data/lines.txt')") == Dynamic("from mods"));
    EXPECT_TRUE(run(script, "getTextFromFile('data/lines.txt', true)") == Dynamic("from assets"));
    // A file that exists but is empty gives an empty string; nil is kept for files that are absent
    // or refused.
    EXPECT_TRUE(run(script, "getTextFromFile('data/empty.txt')") == Dynamic(""));
    // The last path reaches Lua with one backslash. It must not count as a separator, although
    // data/lines.txt exists.
    for (const char* path : {"data/none.txt", "../outside.txt", "/etc/passwd", "C:/x", "data\\\\lines.txt"})
        EXPECT_TRUE(run(script, std::string("getTextFromFile('") + path + "')").isNull()) << path;
}

TEST_F(LuaHostTest, ScoreHealthKeysAndColours) {
    auto script = host(RUNNER);
    play->songScore = 10;
    PlayState::songMisses = 3;
    // The fraction is cut, so 10 plus 1.9 is 11. A negative count is allowed and takes the misses
    // from 3 to 2.
    run(script, "addScore(1.9) or addMisses(-1) or addHits(2)");
    EXPECT_EQ(play->songScore, 11);
    EXPECT_EQ(PlayState::songMisses, 2);
    EXPECT_EQ(play->songHits, 2);
    run(script, "setRatingName('Mine') or setRatingFC('X') or setRatingPercent(0.5)");
    EXPECT_EQ(play->ratingName, "Mine");
    EXPECT_DOUBLE_EQ(PlayState::ratingPercent, 0.5);
    // A call without an argument sets 0. It also replaces the rating name set above, so that name
    // has to be checked first.
    run(script, "setScore()");
    EXPECT_EQ(play->songScore, 0);
    EXPECT_NE(play->ratingName, "Mine") << "counting recalculates the rating";
    run(script, "setHealth(5)");
    EXPECT_TRUE(run(script, "getHealth()") == Dynamic(5));
    run(script, "addHealth(-0.5)");
    EXPECT_DOUBLE_EQ(play->health, 4.5);

    // No key or button is down, so known names give false. An unknown name, nil and no argument at
    // all must do the same and raise nothing.
    for (const char* line : {"keyJustPressed('Left')", "keyPressed('accept')", "keyReleased('nothing')",
                             "keyPressed(nil)", "mouseClicked('LEFT')", "mousePressed()"})
        EXPECT_TRUE(run(script, line) == Dynamic(false)) << line;

    // Four different coordinates show both the group and the axis: 'Opponent' in any case means
    // dadGroup, and an unknown name falls to boyfriendGroup.
    play->dadGroup = make<FlxSpriteGroup>(7, 8);
    play->boyfriendGroup = make<FlxSpriteGroup>(1, 2);
    EXPECT_TRUE(run(script, "getCharacterX('Opponent')") == Dynamic(7));
    EXPECT_TRUE(run(script, "getCharacterY('someone')") == Dynamic(2));
    run(script, "setCharacterX('dad', 40)");
    EXPECT_DOUBLE_EQ(play->dadGroup->x, 40);
    run(script, "characterDance('gf') or characterPlayAnim('GF', 'idle')"); // no third character: nothing

    struct Case {
        const char* text;
        int color;
    };
    // Six plain digits get full alpha: 0xFFFF0000 is -65536 as a signed 32-bit number. A text with
    // "0x" is taken as written. The odd results fit "0xff" put in front and read up to the first
    // character that is no hex digit: "0xffred" stops at 0xff, which is 255, and "0xff0XFF0000"
    // stops at 0xff0, which is 4080.
    for (const Case& c : std::vector<Case>{
             {"'FF0000'", -65536}, {"'0x00FF00'", 65280}, {"'red'", 255}, {"'0XFF0000'", 4080}, {"nil", 0}})
        EXPECT_EQ(run(script, std::string("getColorFromHex(") + c.text + ")").toInt(), c.color) << c.text;
}
