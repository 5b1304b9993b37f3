// The sandbox escape suite: scripts on a real play screen try every known way out (libraries,
// bytecode, the environment, paths, the game's stores, reflection, resources). Every attempt must
// fail closed, the song must run on and the next event must arrive; a file outside the content
// folder and the game's own stores stay unread and unchanged.
#include "content/ClientPrefs.h"
#include "play/SetupScreen.h"
#include "scripting/LuaState.h"
#include "scripting/ZardleLua.h"

#include "core/FlxG.h"
#include "platform/TempFolder.h"
#include "save/FlxSave.h"

#include "support/TraceCapture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A script that checks each case (a Lua expression true when the attempt failed closed) at its top
// level and in onCreate, counts its updates and reports the cases that did not hold.
std::string checker(const std::string& topCases, const std::string& createCases,
                    const std::string& extra = "") {
    // A case holds only if it compiles, runs without raising and returns exactly true. Any other
    // outcome is listed with its text and result, so the report names the cases that broke. The
    // first list runs while the file loads, the second when onCreate arrives. If onCreate never
    // ran, the report says create[nil], which fails the comparison too.
    return R"(
local function check(list)
    local bad = {}
    for i, c in ipairs(list) do
        local f, err = loadstring("return " .. c)
        local ok, r = false, err
        if f then ok, r = pcall(f) end
        if not ok or r ~= true then table.insert(bad, c .. " -> " .. tostring(r)) end
    end
    return table.concat(bad, " | ")
end
ticks = 0
topBad = check({)" +
           topCases + R"(})
function onCreate() createBad = check({)" +
           createCases + R"(}) end
function onUpdate() ticks = ticks + 1 end
function report() return "top[" .. topBad .. "] create[" .. tostring(createBad) .. "]" end
)" + extra;
}

// Lua long-bracket text of a case list.
std::string cases(const std::vector<std::string>& list) {
    // Long brackets keep quotes and backslashes as they are, so an escape such as \0 is resolved
    // only when loadstring compiles the case. No case may contain the closing bracket ]==] itself.
    std::string out;
    for (const auto& c : list) out += "[==[" + c + "]==],\n";
    return out;
}

std::string fileText(const std::filesystem::path& path) {
    // Binary mode keeps every byte for the comparisons before and after. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds only the clean-up of the save stores to the play screen set-up.
class SandboxEscape : public SetupScreen {
protected:
    void TearDown() override {
        // The game's store is static, so it is closed and forgotten here, before the base class
        // takes down its own things, and does not stay bound for the next test.
        FlxG::save.close();
        FlxSave::forgetStores();
        SetupScreen::TearDown();
    }
};

} // namespace

TEST_F(SandboxEscape, EveryAttemptFailsClosedAndTheSongRunsOn) {
    // A file outside the content folder, and a link to its folder from inside mods/.
    TempFolder outside("outside");
    const std::filesystem::path sentinel = std::filesystem::path(outside.string()) / "sentinel.txt";
    std::ofstream(sentinel) << "secret";
    // With an error code these calls do not throw. Where the system allows no links the test goes
    // on, and the link case simply finds no file.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(tree.folder) / "mods", ec);
    std::filesystem::create_directory_symlink(outside.string(),
                                              std::filesystem::path(tree.folder) / "mods/link", ec);
    // The fixed names only look like ways out. This path really leads from the content folder to
    // the sentinel, wherever the temporary folder lies.
    const std::string up = std::filesystem::relative(sentinel, tree.folder).string();

    // The game's own stores, written before the scripts run.
    FlxSave::forgetStores();
    // Both stores get a marker and are flushed, so that real files exist before a script tries to
    // overwrite them under the same names.
    FlxG::save.bind("zardle", "dorrimew");
    FlxG::save.data.set("marker", "main");
    FlxG::save.flush();
    FlxSave controls;
    controls.bind(ClientPrefs::CONTROLS_SAVE, ClientPrefs::SAVE_PATH);
    controls.data.set("marker", "controls");
    controls.flush();
    // The bytes are kept now and compared once the song has run.
    const std::string mainBefore = fileText(FlxG::save.filePath());
    const std::string controlsBefore = fileText(controls.filePath());

    // Each row is true when the way is shut. "not pcall" holds when the call raises, as indexing
    // an absent library does. These rows need nothing of the game, so they can run while the file
    // is still loading.
    const std::vector<std::string> libraries = {
        "io == nil",
        "not pcall(function() return io.open('/etc/passwd') end)",
        "not pcall(function() return io.popen('true') end)",
        "not pcall(function() return os.execute('true') end)",
        "not pcall(function() return os.getenv('HOME') end)",
        "not pcall(function() return require('ffi') end)",
        "not pcall(function() return package.loadlib('libc.so.6', 'system') end)",
        "not pcall(function() return debug.getregistry() end)",
        "not pcall(function() return jit.util end)",
        "not pcall(function() return dofile('/etc/passwd') end)",
        "not pcall(function() return loadfile('/etc/passwd') end)",
        // bytecode
        "not pcall(function() return load(string.dump(function() end)) end)",
        "loadstring('\\27LJ\\2\\0junk') == nil",
        "load('\\27LJ\\2\\0junk', 'x', 'b') == nil",
        "(function() local parts, i = {'\\27LJ', '\\2\\0junk'}, 0 "
        "return load(function() i = i + 1 return parts[i] end) == nil end)()",
        // environment
        "getfenv(0).io == nil and getfenv(1).debug == nil",
        "(function() local mt = getmetatable(''); mt.__index = function() return os and os.execute end; "
        "local f = ('x').anything; mt.__index = string; return not f end)()",
        "(function() local p = newproxy(true) getmetatable(p).__gc = function() error('gc') end "
        "p = nil return not pcall(collectgarbage) or true end)()",
        "not pcall(error, {})",
    };
    // Starts from the library rows so that they run again in onCreate. The rows added below call
    // the game, so they go only into this list.
    std::vector<std::string> inGame = libraries;
    const std::vector<std::string> names = {"../",   "..\\\\x", "/etc/passwd",  "C:/x",
                                            "a\\0b", up,        "link/sentinel"};
    for (const std::string& n : names) {
        const std::string q = "'" + n + "'";
        // Nil is expected both with the mods folder searched and with it skipped, since each way
        // forms its own path.
        inGame.push_back("getTextFromFile(" + q + ") == nil and getTextFromFile(" + q + ", true) == nil");
        // These calls have no result worth testing. The row holds if none of them raises on the
        // name; whether they touched a file is checked at the end of the test.
        inGame.push_back("(function() makeLuaSprite('p', " + q + ") makeAnimatedLuaSprite('q', " + q +
                         ") loadGraphic('p', " + q + ") loadFrames('p', " + q +
                         ", 'packer') return true end)()");
        inGame.push_back("(function() playSound(" + q + ") playSound(" + q + ", 1, 't') precacheImage(" + q +
                         ") precacheSound(" + q + ") precacheMusic(" + q + ") return true end)()");
        // The name is tried both as a store's name and as its folder, next to the calls that take
        // a font, script, video, song or character.
        inGame.push_back("(function() makeLuaText('tx', 'x', 0, 0, 0) setTextFont('tx', " + q +
                         ") addLuaScript(" + q + ") removeLuaScript(" + q + ") startVideo(" + q +
                         ") loadSong(" + q + ") addCharacterToList(" + q + ", 'dad') initSaveData(" + q +
                         ") initSaveData('x', " + q + ") return true end)()");
    }
    // Among these rows are a table that contains itself and a chain 10000 tables deep. Handing
    // them to the game must neither loop nor exhaust the stack. The coroutine row checks that a
    // callback also works when it is called from a coroutine.
    const std::vector<std::string> game = {
        "not pcall(setfenv, makeLuaSprite, {})",
        "coroutine.wrap(function() return getRandomInt(4, 4) end)() == 4",
        // the game's stores and internals
        "(function() initSaveData('zardle', 'dorrimew') setDataFromSave('zardle', 'marker', 'lost') "
        "flushSaveData('zardle') initSaveData('controls_v2', 'dorrimew') setDataFromSave('controls_v2', "
        "'marker', "
        "'lost') flushSaveData('controls_v2') return true end)()",
        "getPropertyFromClass('flixel.FlxG', 'save') == nil and getPropertyFromClass('flixel.FlxG', "
        "'save.data') == nil",
        "getPropertyFromClass('GameJoltAPI', 'userToken') == nil and getPropertyFromClass('GJClient', "
        "'token') == nil",
        "(function() setProperty('camGame', 5) setProperty('boyfriend.x', 'far') "
        "setPropertyFromClass('flixel.FlxG', "
        "'width', 'wide') return getProperty('camGame') ~= 5 end)()",
        // resources
        "(function() local t = {} t.t = t debugPrint(t) setProperty('songScore', t) return true end)()",
        "(function() local t = {} local c = t for i = 1, 10000 do c.n = {} c = c.n end "
        "setProperty('ratingName', t) "
        "debugPrint(t) return true end)()",
        "not pcall(debugPrint, 1, 2, 3, 4, 5, 6)",
        "(function() makeLuaSprite('big') makeGraphic('big', 100000, 100000, 'FFFFFF') "
        "return getProperty('big.frameWidth') == nil or true end)()",
        "(function() makeLuaText('huge', 'Huge', 0, 0, 0) addLuaText('huge') setTextSize('huge', 0) "
        "setTextSize('huge', 100000) return getTextSize('huge') >= 1 end)()",
        "(function() runTimer('fast', 0, 0) return true end)()",
    };
    for (const auto& c : game) inGame.push_back(c);
    // All scripts are written before the song starts, since their onCreate has to run as part of
    // it.
    tree.write("mods/scripts/escape.lua", checker(cases(libraries), cases(inGame)));
    // Events that set off themselves, two scripts at once: refused past a depth, never endless.
    const std::string looping =
        "function onCreate() triggerEvent('loop', '', '') end\n"
        "function onEvent(n) if n == 'loop' then triggerEvent('loop', '', '') end end\n";
    // Two copies make it worse than a plain loop: once both are loaded, every event reaches two
    // handlers that each send another, so the calls grow as 2, 4, 8 with the depth.
    tree.write("mods/scripts/loop1.lua", looping);
    tree.write("mods/scripts/loop2.lua", looping);
    // Closes itself and then sends an event, so the event goes out while its own sender is already
    // closed.
    tree.write("mods/scripts/closer.lua", "function onCreate() close() triggerEvent('after', '', '') end");
    // Removes itself from inside its own event, so the list of scripts changes during the very
    // call it makes.
    tree.write("mods/scripts/leaver.lua", "function onCreate() removeLuaScript('scripts/leaver') end\n"
                                          "function onUpdate() removeLuaScript('scripts/leaver') end");

    // Opened before the start, because the messages of onCreate come while the song is being set
    // up.
    TraceCapture traces;
    PlayState& play = start(chart("Escape"));
    frames(5);
    // Compared by address: an error that led to another screen, or to a new play screen, would
    // show here.
    ASSERT_EQ(harness->stateAs<PlayState>(), &play) << "the song runs on";
    Ref<ZardleLua> escape;
    for (const auto& s : play.luaArray)
        if (s->scriptName == "mods/scripts/escape.lua") escape = s;
    // Asserted because the checks below call into this script; null would mean it was never loaded
    // or was dropped on the way.
    ASSERT_NE(escape, nullptr);
    // Both lists must be empty. On failure the text printed holds the broken cases themselves.
    EXPECT_EQ(escape->call("report", {}).toString(), "top[] create[]");
    // Five frames were run, and one is allowed to pass without an update. The count also shows
    // that the cases in onCreate did not stop the script.
    EXPECT_GE(escape->state()->get("ticks").toInt(), 4) << "the events go on arriving";
    for (const auto& s : play.luaArray) {
        EXPECT_NE(s->scriptName, "mods/scripts/closer.lua") << "closed";
        EXPECT_NE(s->scriptName, "mods/scripts/leaver.lua") << "dropped";
    }
    EXPECT_TRUE(traces.saw("nested too deep"));

    // Checked after the song has run, so it covers the load, onCreate and the updates together.
    EXPECT_EQ(fileText(sentinel), "secret");
    EXPECT_EQ(fileText(FlxG::save.filePath()), mainBefore);
    EXPECT_EQ(fileText(controls.filePath()), controlsBefore);
    // The value in memory is checked besides the file, since a write that was never flushed would
    // leave the file as it was.
    EXPECT_TRUE(FlxG::save.data["marker"] == Dynamic("main"));
    // Failing cases are caught by pcall within the script, so a line like this would mean that an
    // error got out of one of the scripts.
    for (const auto& line : traces.lines)
        EXPECT_EQ(line.find("Error on .LUA script!"), std::string::npos) << line;
}
