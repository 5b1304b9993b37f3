// Scripts on a real play screen start and drop other scripts, close themselves, print, and drive the
// song: dialogue and video files, other charts, leaving for the menu.
#include "content/CoolUtil.h"
#include "menus/FreeplayState.h"
#include "play/Conductor.h"
#include "play/SetupScreen.h"
#include "scripting/ZardleLua.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"

#include "support/TraceCapture.h"

#include <algorithm>

namespace {

// run puts "return" in front of the line and compiles it, so a line has to be an expression;
// assert turns a compile failure into a script error. onCreate switches debug messages on, which
// the trace checks below depend on.
const char* const DEBUG_RUNNER = R"(
    function run(line) return assert(loadstring("return " .. line))() end
    function onCreate() luaDebugMode = true end
)";

class ScriptSong : public SetupScreen {
protected:
    // Both scripts have to be on disk before the song starts. The returned reference is good only
    // while that play screen lives.
    PlayState& begin() {
        tree.write("mods/scripts/main.lua", DEBUG_RUNNER);
        // The same runner without luaDebugMode, so what it prints cannot be owed to that switch.
        tree.write("mods/scripts/quiet.lua",
                   "function run(line) return assert(loadstring('return ' .. line))() end");
        return start(chart("Tiny"));
    }
    // Gives the first script with this path, even when several copies run, and null when there is
    // none.
    Ref<ZardleLua> script(PlayState& play, const std::string& path) {
        for (const auto& s : play.luaArray)
            if (s->scriptName == path) return s;
        return nullptr;
    }
    static int count(PlayState& play, const std::string& path) {
        return static_cast<int>(
            std::count_if(play.luaArray.begin(), play.luaArray.end(),
                          [&](const Ref<ZardleLua>& s) { return s->scriptName == path; }));
    }
    static Dynamic run(const Ref<ZardleLua>& s, const std::string& line) {
        return s->call("run", {Dynamic(line)});
    }
};

} // namespace

TEST_F(ScriptSong, ScriptsStartDropAndCloseScripts) {
    tree.write("mods/extras/extra.lua", DEBUG_RUNNER);
    tree.write("assets/extras/extra.lua", "-- the mods' file wins");
    PlayState& play = begin();
    auto main = script(play, "mods/scripts/main.lua");
    ASSERT_NE(main, nullptr);
    TraceCapture traces;
    run(main, "addLuaScript('extras/extra')");
    EXPECT_EQ(count(play, "mods/extras/extra.lua"), 1);
    run(main, "addLuaScript('extras/extra')");
    EXPECT_EQ(count(play, "mods/extras/extra.lua"), 1);
    EXPECT_TRUE(traces.saw("The script \"mods/extras/extra.lua\" is already running!"));
    // The second argument true lets a script start again although it already runs. The count goes
    // 1, 1, 2 over the three adds, stays 2 when removal is told to ignore running scripts, and
    // drops to 1 with a plain removal, which takes one copy and not both.
    run(main, "addLuaScript('extras/extra', true)");
    EXPECT_EQ(count(play, "mods/extras/extra.lua"), 2);
    run(main, "removeLuaScript('extras/extra', true)");
    EXPECT_EQ(count(play, "mods/extras/extra.lua"), 2);
    run(main, "removeLuaScript('extras/extra')");
    EXPECT_EQ(count(play, "mods/extras/extra.lua"), 1);
    // A path that climbs out of the content folder and an absolute one get the same answer as a
    // missing file.
    for (const char* path : {"extras/none", "../extras/extra", "/etc/passwd"}) {
        TraceCapture missing;
        run(main, std::string("addLuaScript('") + path + "')");
        EXPECT_TRUE(missing.saw("Script doesn't exist!")) << path;
    }

    // close queues once; the script is stopped after the next event.
    auto extra = script(play, "mods/extras/extra.lua");
    TraceCapture closing;
    // Lua evaluates the second close only if the first returns nil or false.
    run(extra, "close(true) or close(true)");
    EXPECT_EQ(std::count(play.closeLuas.begin(), play.closeLuas.end(), extra), 1);
    int told = 0;
    for (const auto& line : closing.lines)
        told += line.find("Stopping lua script: mods/extras/extra.lua") != std::string::npos;
    // One stop message and one queue entry go together, so the script is not stopped a second
    // time.
    EXPECT_EQ(told, 1);
    frames(1);
    EXPECT_EQ(count(play, "mods/extras/extra.lua"), 0);
    // The Ref held here keeps the object alive after it left luaArray, so its state can still be
    // asked for.
    EXPECT_FALSE(extra->hasState());

    // debugPrint shows its line whatever the debug switch.
    auto quiet = script(play, "mods/scripts/quiet.lua");
    TraceCapture printed;
    run(quiet, "debugPrint('a', 1, true)");
    // The values are joined without a separator: 'a', 1 and true become a1true.
    EXPECT_TRUE(printed.saw("a1true"));
    EXPECT_TRUE(run(quiet, "clearUnusedMemory()") == Dynamic(true));
    EXPECT_DOUBLE_EQ(run(quiet, "getSongPosition()").toFloat(), Conductor::songPosition);
}

TEST_F(ScriptSong, DialogueVideoAndOtherChartsByName) {
    tree.write("assets/data/tiny/empty.json", R"({"dialogue":[]})");
    PlayState& play = begin();
    auto main = script(play, "mods/scripts/main.lua");
    {
        TraceCapture traces;
        run(main, "startDialogue('nothing')");
        EXPECT_TRUE(traces.saw("Trying to load dialogue: assets/data/tiny/nothing.json"));
        EXPECT_TRUE(traces.saw("Dialogue file not found"));
    }
    {
        TraceCapture traces;
        run(main, "startDialogue('empty')");
        // The file parses, but its dialogue list has no lines, which counts as badly formatted
        // too.
        EXPECT_TRUE(traces.saw("Your dialogue file is badly formatted!"));
        EXPECT_FALSE(traces.saw("Successfully loaded dialogue"));
    }
    for (const char* name : {"none", "../../etc/passwd"}) {
        TraceCapture traces;
        run(main, std::string("startVideo('") + name + "')");
        EXPECT_TRUE(traces.saw(std::string("Video file not found: ") + name)) << name;
    }

    // A chart that does not load keeps the screen.
    {
        TraceCapture traces;
        run(main, "loadSong('no-such-song', 1)");
        EXPECT_TRUE(traces.saw("loadSong kept the current song"));
        run(main, "loadSong('../../etc', 1)");
        // Frames in which a wrongly started switch would show. The same address afterwards means
        // the same screen.
        frames(3);
        EXPECT_EQ(harness->stateAs<PlayState>(), &play);
    }
    // Another chart at a difficulty: the difficulty holds for the new screen.
    std::string other = R"({"song":{"song":"Other","bpm":100,"speed":1,"needsVoices":false,"player1":"bf",)"
                        R"("player2":"dad","notes":[{"sectionNotes":[],"mustHitSection":true}]}})";
    // The name 'Other' is looked up in lower case, and difficulty 2 of the default list adds the
    // ending "-hard".
    tree.write("assets/data/other/other-hard.json", other);
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    FlxTransitionableState::skipNextTransIn = true;
    run(main, "loadSong('Other', 2)");
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::SONG["song"].toString(), "Other");
    // The new screen is a PlayState as well, so the type alone would not show the switch; the
    // address has to differ.
    ASSERT_TRUE(harness->stepUntil(
        [&] { return harness->stateAs<PlayState>() && harness->stateAs<PlayState>() != &play; }, 30));
}

TEST_F(ScriptSong, ExitSongLeavesForFreePlayWithoutTheWipe) {
    PlayState& play = begin();
    PlayState::isStoryMode = false;
    // Set to true beforehand, so that finding it false shows exitSong cleared it.
    PlayState::chartingMode = true;
    auto main = script(play, "mods/scripts/main.lua");
    run(main, "exitSong(true)");
    EXPECT_FALSE(PlayState::chartingMode);
    EXPECT_TRUE(play.transitioning);
    // Five frames leave no room for a wipe, which is what the argument true skips.
    EXPECT_TRUE(harness->stepUntil([&] { return harness->stateAs<FreeplayState>() != nullptr; }, 5));
}
