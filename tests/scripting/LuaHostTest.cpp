// A script's life in its host: loading, the sandbox, globals, events and their results.
#include "content/CoolUtil.h"
#include "content/WeekData.h"
#include "scripting/DebugLuaText.h"
#include "scripting/LuaConvert.h"

#include "core/FlxTypedGroup.h"

#include "LuaHostFixture.h"

#include <stdexcept>

TEST_F(LuaHostTest, BrokenScriptsShowTheirErrorAndStayInactive) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"syntax", "function onCreate(", "mods/scripts/syntax.lua:1:"},
        {"toplevel", "local x = nil\nx.y = 1", "mods/scripts/toplevel.lua:2:"},
        // The host's functions do not exist while the top level runs.
        {"early", "makeLuaSprite('a', '', 0, 0)", "mods/scripts/early.lua:1:"},
        {"bytecode", std::string("\x1bLJ\x02\x00junk", 8), "mods/scripts/bytecode.lua: attempt to load"},
        {"table", "error({})", "error object is not a string"},
    };
    for (const auto& c : cases) {
        TraceCapture traces;
        auto script = host(c.text, c.name);
        EXPECT_FALSE(script->hasState()) << c.name;
        // A script that failed to load loses its name, so a search by path does not find it.
        EXPECT_EQ(script->scriptName, "") << c.name;
        EXPECT_TRUE(traces.saw("Error on .LUA script! ")) << c.name;
        EXPECT_TRUE(traces.saw(c.message)) << c.name << ": " << (traces.lines.empty() ? "" : traces.lines[0]);
        // Events can still be sent to a host without a state; they answer Function_Continue and so
        // do not hold up the game.
        EXPECT_TRUE(script->call("onCreate", {}) == Dynamic(ZardleLua::Function_Continue));
    }
    TraceCapture traces;
    // Constructed directly, because host() would write the file first.
    ZardleLua missing("mods/scripts/none.lua");
    EXPECT_TRUE(traces.saw("cannot open mods/scripts/none.lua"));
    ZardleLua refused("../outside.lua");
    EXPECT_TRUE(traces.saw("cannot open ../outside.lua"));
    EXPECT_FALSE(refused.hasState());
}

TEST_F(LuaHostTest, SandboxHoldsOnlyTheSafeLibraries) {
    // os exists while the top level runs; the game's globals then set it to false.
    auto script = host(R"(
        local osAtTop = os.clock and os.date and os.time and os.difftime and not os.execute and not os.getenv
                        and not os.remove and not os.exit
        function check()
            local absent = {io, debug, package, ffi, jit, dofile, loadfile, string.dump, module}
            for i = 1, 9 do if absent[i] ~= nil then return "present: " .. i end end
            if require ~= false or not (osAtTop and string.format and table.concat and math.floor and bit.band and coroutine.wrap
                    and pcall and setmetatable) then
                return "missing"
            end
            if loadstring("return 1 + 1")() ~= 2 or load("return 3")() ~= 3 then return "text load" end
            local f, err = load(string.char(27) .. "LJ\2", "x", "b")
            if f ~= nil or not tostring(err):find("mode") then return "binary loaded" end
            if loadstring(string.char(27) .. "LJ\2junk") ~= nil then return "binary loadstring" end
            return "ok"
        end
        function checked() local ok, e = pcall(check) return e end
    )");
    // Without a state, the call below would return Function_Continue and hide the real cause.
    ASSERT_TRUE(script->hasState());
    // checked wraps check in pcall, so an error inside comes back as text and shows up in the
    // failure message. check walks its list by number from 1 to 9, since ipairs would stop at the
    // first nil, and nil is what it expects in each place.
    EXPECT_EQ(script->call("checked", {}).toString(), "ok");
    // The two taken away after the run, as scripts expect.
    EXPECT_TRUE(Dynamic::deepEquals(script->state()->get("require"), Dynamic(false)));
    EXPECT_TRUE(Dynamic::deepEquals(script->state()->get("os"), Dynamic(false)));
}

TEST_F(LuaHostTest, GlobalsAreSetBeforeOnCreate) {
    CoolUtil::difficulties = {"Easy", "Normal", "Hard"};
    WeekData::weeksList = {"tutorial"};
    PlayState::storyDifficulty = 1;
    PlayState::storyWeek = 3;
    auto script = host(R"(
        function onCreate()
            seen = table.concat({tostring(Function_Stop), tostring(songName), tostring(bpm), tostring(scrollSpeed),
                                 tostring(difficultyName), tostring(week), tostring(gfName), tostring(dadName),
                                 tostring(luaDebugMode), tostring(inChartEditor), buildTarget,
                                 tostring(defaultOpponentStrumY3), tostring(screenWidth)}, ",")
        end
    )");
    // The statics can be put back before the check, because the constructor already ran onCreate
    // and the text in seen is fixed by then.
    PlayState::storyDifficulty = 0;
    PlayState::storyWeek = 0;
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    WeekData::weeksList.clear();
    // Difficulty 1 picks Normal from the three names. The week is nil because storyWeek 3 lies
    // beyond the single entry of weeksList.
    EXPECT_EQ(script->state()->get("seen").toString(),
              "1,Test Song,120,2.5,Normal,nil,gf-car,dad,false,false,windows,0,1280");
}

TEST_F(LuaHostTest, EventResultsAndTheStackHeight) {
    auto script = host(R"(
        function stop() return Function_Stop end
        function one() return 1 end
        function textOne() return "1" end
        function nothing() end
        function two() return 5, 6 end
        function fails() error("boom") end
        function gives() return print end
        function echo(a, b, c) return {a, b, c} end
        notAFunction = 3
    )");
    struct Case {
        const char* event;
        Dynamic expected;
    };
    const Dynamic go(ZardleLua::Function_Continue);
    // Three kinds of answer have to stay apart. A returned value arrives as it is, and only the
    // first of several, so two gives 5. A function that returns nothing gives null. An error, a
    // result without a Dynamic form, a missing name and a name that is no function give
    // Function_Continue.
    const std::vector<Case> cases = {
        {"stop", Dynamic(1)},   {"one", Dynamic(1)}, {"textOne", Dynamic("1")},
        {"nothing", Dynamic()}, {"two", Dynamic(5)}, {"fails", go},
        {"gives", go},          {"missing", go},     {"notAFunction", go},
    };
    // 200 rounds of nine events make 1800 calls, so even one stack slot left behind by a single
    // kind of event would show in the height checked afterwards.
    for (int round = 0; round < 200; ++round)
        for (const auto& c : cases) {
            const Dynamic result = script->call(c.event, {});
            ASSERT_TRUE(Dynamic::deepEquals(result, c.expected)) << c.event << ": " << result.toString();
        }
    EXPECT_EQ(script->state()->stackHeight(), 0);
    // A plain number 1 stops the game's default action just as Function_Stop does, because both
    // are the same value. The text "1" does not.
    EXPECT_TRUE(PlayState::isFunctionStop(script->call("one", {})));
    EXPECT_FALSE(PlayState::isFunctionStop(script->call("textOne", {})));
    const Dynamic echoed = script->call("echo", {Dynamic(7), Dynamic("x"), Dynamic(true)});
    EXPECT_TRUE(Dynamic::deepEquals(echoed, Dynamic::array({7, "x", true}))) << echoed.toString();
}

TEST_F(LuaHostTest, GetBoolIsTrueOnlyForTrue) {
    auto script = host("");
    struct Case {
        Dynamic value;
        bool expected;
    };
    // Besides true itself only the exact text "true" counts. The number 1 and "TRUE" do not,
    // although Lua would treat both as true in a condition.
    const std::vector<Case> cases = {{Dynamic(true), true}, {Dynamic("true"), true},
                                     {Dynamic(1), false},   {Dynamic("TRUE"), false},
                                     {Dynamic(), false},    {Dynamic(false), false}};
    for (const auto& c : cases) {
        script->set("luaDebugMode", c.value);
        EXPECT_EQ(script->getBool("luaDebugMode"), c.expected) << c.value.toString();
    }
    // Stopping twice is allowed: the second call finds no state and changes nothing.
    script->stop();
    script->stop();
    EXPECT_FALSE(script->hasState());
    EXPECT_FALSE(script->getBool("luaDebugMode"));
    script->set("x", Dynamic(1)); // nothing without a state
}

TEST_F(LuaHostTest, DebugMessagesFollowTheScriptsOwnSwitches) {
    // The lines are read from this group, and the play screen here was only constructed, so the
    // test has to provide it.
    play->luaDebugGroup = make<FlxTypedGroup<DebugLuaText>>();
    auto script =
        host("function on() luaDebugMode = true end\nfunction quiet() luaDeprecatedWarnings = false end");
    // Debug mode is off at first, so an ordinary line is dropped, while the second argument of the
    // next call forces its line through.
    script->luaTrace("hidden");
    script->luaTrace("forced", true);
    script->call("on", {});
    script->luaTrace("shown");
    // The third argument marks a deprecation warning. It shows while debug mode and
    // luaDeprecatedWarnings are both on; after quiet runs, the same kind of line is dropped.
    script->luaTrace("old", false, true);
    script->call("quiet", {});
    script->luaTrace("old again", false, true);
    std::vector<std::string> lines;
    for (const auto& line : play->luaDebugGroup->members) lines.push_back(line->getText());
    // Newest first: each line goes in at the front, so the order is the reverse of the calls, and
    // the two dropped lines leave no trace.
    EXPECT_EQ(lines, (std::vector<std::string>{"old", "shown", "forced"}));
}

TEST_F(LuaHostTest, CallableFunctionsTakeAtMostFiveValuesAndWorkFromCoroutines) {
    auto script = host(R"(
        function six() return pcall(getProperty, 1, 2, 3, 4, 5, 6) end
        function sixMessage() local ok, e = pcall(getProperty, 1, 2, 3, 4, 5, 6) return e end
        function fromCoroutine()
            local co = coroutine.create(function() return getProperty("songSpeed") end)
            local ok, v = coroutine.resume(co)
            return v
        end
        function thrown() local ok, e = pcall(failing) return e end
    )");
    // A C++ exception must not pass through Lua's own frames. It has to arrive as a Lua error that
    // pcall can catch, with the exception's text in the message.
    script->addCallback("failing", [](const LuaArgs&) -> Dynamic { throw std::runtime_error("no luck"); });
    // call hands back only the first result, here the false of pcall, so the message needs a
    // function of its own.
    EXPECT_TRUE(Dynamic::deepEquals(script->call("six", {}), Dynamic(false)));
    EXPECT_NE(script->call("sixMessage", {}).toString().find("> 5 arguments is not supported"),
              std::string::npos);
    play->songSpeed = 2;
    // A coroutine has its own Lua stack, so the callback must read its arguments from, and push
    // its result to, the stack that called it and not the main one.
    EXPECT_EQ(script->call("fromCoroutine", {}).toInt(), 2);
    EXPECT_NE(script->call("thrown", {}).toString().find("no luck"), std::string::npos);
}

TEST_F(LuaHostTest, EveryNameIsRegisteredInItsPlace) {
    const auto& names = ZardleLua::callbackNames();
    ASSERT_EQ(names.size(), 146u);
    // The list is ordered and holds one name twice, at 23 and 28. Adding or removing a name before
    // 114 shifts these positions.
    EXPECT_EQ(names[23], "noteTweenAngle");
    EXPECT_EQ(names[28], "noteTweenAngle");
    EXPECT_EQ(names[114], "changePresence");
    auto script = host("function f() return type(musicFadeOut) .. type(changePresence) end");
    // Callbacks are stored by name, so 146 list entries leave 145.
    EXPECT_EQ(script->state()->callbacks().size(), 145u) << "the second noteTweenAngle replaces the first";
    EXPECT_EQ(script->call("f", {}).toString(), "functionfunction");
}

TEST_F(LuaHostTest, FaultsInsideTheScriptAreOrdinaryErrors) {
    auto script = host(R"(
        function badGc()
            local p = newproxy(true)
            getmetatable(p).__gc = function() error("gc fault") end
            p = nil
            collectgarbage()
            collectgarbage()
            return "after"
        end
        function cycle()
            local t = {1}
            t[2] = t
            return t
        end
        function deep()
            local t = {}
            local cur = t
            for i = 1, 1000 do cur[1] = {} cur = cur[1] end
            return t
        end
    )");
    // The error is raised in a finalizer during a collection, outside the normal flow of the
    // script. What the call returns is not compared; the state has to survive it.
    script->call("badGc", {});
    EXPECT_TRUE(script->hasState());
    TraceCapture traces;
    const Dynamic cyclic = script->call("cycle", {});
    ASSERT_TRUE(cyclic.isArray());
    // Lua counts from 1 and Dynamic from 0, so t[2] arrives at index 1. Only the inner link
    // becomes null, while the rest of the table still crosses.
    EXPECT_TRUE(cyclic[1].isNull()) << "the table inside itself is cut";
    EXPECT_TRUE(traces.saw("holding itself"));
    Dynamic deep = script->call("deep", {});
    int depth = 0;
    // Walks down the first elements and counts the lists. The script nests 1000 tables, but the
    // conversion stops at its limit, so a very deep table cannot exhaust the C++ stack.
    while (deep.isArray()) {
        deep = deep[0];
        ++depth;
    }
    EXPECT_EQ(depth, LuaConvert::MAX_DEPTH);
    EXPECT_EQ(script->state()->stackHeight(), 0);
    EXPECT_TRUE(script->call("cycle", {}).isArray()) << "the state stays usable";
}

TEST_F(LuaHostTest, CloseInANestedRoundStopsTheHostOnceAfterIt) {
    auto script = host(R"(
        function onBeatHit() closeMe() nested() heard = (heard or 0) + 1 return "done" end
        function onStepHit() steps = (steps or 0) + 1 end
    )");
    play->luaArray.push_back(script);
    // Does what a closing script does: it marks the host and queues it, leaving the state open,
    // because the callback is itself running on that state.
    script->addCallback("closeMe", [&](const LuaArgs&) {
        script->gonnaClose = true;
        play->closeLuas.push_back(script);
        return Dynamic();
    });
    // Starts a second round of events while onBeatHit is still on the stack. The end of this inner
    // round must not close the queued host, or onBeatHit would return into a destroyed state.
    script->addCallback("nested", [&](const LuaArgs&) {
        play->callOnLuas("onStepHit");
        return Dynamic();
    });
    // The result "done" comes from the last statement of onBeatHit, after both callbacks, so the
    // state was still open then. The closing follows once the outer round is over.
    EXPECT_TRUE(Dynamic::deepEquals(play->callOnLuas("onBeatHit"), Dynamic("done")))
        << "the script ran to its end after the nested round";
    EXPECT_FALSE(script->hasState());
    EXPECT_EQ(script->state(), nullptr) << "closed once the outermost call returned";
    EXPECT_TRUE(play->luaArray.empty());
}

TEST_F(LuaHostTest, ValuesCrossBothWays) {
    auto script = host(R"(
        function send(code) capture(assert(loadstring("return " .. code))()) end
        function roundTrip(v) return v end
        function kinds(a, b, c, d) return type(a) .. type(b) .. type(c) .. type(d) end
    )");
    Dynamic captured;
    // Keeps what arrived on the C++ side, so Lua to C++ conversion of arguments can be compared
    // case by case.
    script->addCallback("capture", [&](const LuaArgs& a) {
        captured = LuaCallbacks::arg(a, 0);
        return Dynamic();
    });
    struct Case {
        const char* lua;
        Dynamic expected;
    };
    // Tables with keys from 1 up become lists, and a gap is filled with null, so keys 1 and 3 give
    // three elements. An empty table becomes a record, as Lua cannot tell an empty list from an
    // empty record. The key 1e9 would need a billion slots as a list, so it is kept as a named
    // field.
    const std::vector<Case> cases = {
        {"{10, 20, 30}", Dynamic::array({10, 20, 30})},
        {"{x = 1}", Dynamic::object({{"x", 1}})},
        {"{}", Dynamic::object()},
        {"7", Dynamic(7)},
        {"300", Dynamic(300.0)}, // only -1 to 255 arrive as Int
        {"-1", Dynamic(-1)},
        {"-2", Dynamic(-2.0)},
        {"2.5", Dynamic(2.5)},
        {"{[0] = 1, 2}", Dynamic::object({{"0", 1}, {"1", 2}})}, // key 0: a record
        {"{[1] = 'a', [3] = 'c'}", Dynamic::array({"a", Dynamic(), "c"})},
        {"{[1e9] = 1}", Dynamic::object({{"1000000000", 1}})}, // too sparse for a list
        {"{a = {true, 'x'}}", Dynamic::object({{"a", Dynamic::array({true, "x"})}})},
        {"print", Dynamic()},
        {"nil", Dynamic()},
    };
    for (const auto& c : cases) {
        // A marker that matches none of the cases. Without it, the cases expecting null could pass
        // although the callback had not run.
        captured = Dynamic("untouched");
        // The value is written as Lua source and built inside Lua, so only the way out is tested
        // here, not the way in.
        script->call("send", {Dynamic(c.lua)});
        EXPECT_TRUE(Dynamic::deepEquals(captured, c.expected))
            << c.lua << " arrived as " << captured.toString();
    }

    const Dynamic record = Dynamic::object({{"list", Dynamic::array({1, 2.5, "x"})}, {"flag", false}});
    // The values are chosen to survive both directions. An empty list would come back as a record,
    // and an Int of 300 as a Float.
    EXPECT_TRUE(Dynamic::deepEquals(script->call("roundTrip", {record}), record));
    TraceCapture traces;
    // Arguments without a Lua form become nil but keep their place, so the text is still the
    // fourth argument.
    EXPECT_EQ(
        script->call("kinds", {Dynamic(play->camFollowPos), Dynamic(1), Dynamic(), Dynamic("s")}).toString(),
        "nilnumbernilstring");
    auto object = make<FlxSprite>();
    // Going in, an empty list is still a table, and a Float and an Int are both plain numbers to
    // Lua.
    EXPECT_EQ(
        script->call("kinds", {Dynamic(object), Dynamic(true), Dynamic::array(), Dynamic(0.5)}).toString(),
        "nilbooleantablenumber");
    EXPECT_TRUE(traces.saw("without a Lua form")) << "an engine object has no Lua form";
    EXPECT_EQ(script->state()->stackHeight(), 0);
}
