#pragma once
// The table of functions a script host offers its script, and the one native function that every
// such Lua global is: it carries the function's name and its table, converts the script's values,
// calls the function and hands its result back. One table per host, so a function always acts for
// the host whose script called it (a coroutine of that script too).

#include "util/Dynamic.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct lua_State;

using LuaArgs = std::vector<Dynamic>;
using LuaCallback = std::function<Dynamic(const LuaArgs&)>;

class LuaCallbacks {
public:
    static constexpr int MAX_ARGS = 5;

    // The table entry (a later one of the same name replaces it) and the Lua global that calls it.
    // Raises a Lua error on failure: call inside a protected call.
    void add(lua_State* L, const std::string& name, LuaCallback function);
    const LuaCallback* find(const std::string& name) const;
    size_t size() const { return table.size(); }

    // Argument i (from 0) of a call, null past the end.
    static const Dynamic& arg(const LuaArgs& args, size_t i);
    // An integer parameter: the number's integer part held to 32 bits, 0 for NaN or a non-number;
    // `fallback` when the argument is missing or nil.
    static int intArg(const LuaArgs& args, size_t i, int fallback = 0);
    // A number parameter: `fallback` when missing, nil or not a number.
    static double numberArg(const LuaArgs& args, size_t i, double fallback = 0);
    // A text parameter: `fallback` when missing or nil; a number or flag as its text form.
    static std::string textArg(const LuaArgs& args, size_t i, const std::string& fallback = "");
    // A flag parameter: `fallback` when missing, nil or not a boolean.
    static bool boolArg(const LuaArgs& args, size_t i, bool fallback = false);

private:
    static int dispatch(lua_State* L);
    std::unordered_map<std::string, LuaCallback> table;
};
