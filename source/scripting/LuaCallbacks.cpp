/*
 * Makes game functions callable from Lua by name. add stores the function and creates a closure
 * holding this table's address and the name; on each call dispatch looks the name up and invoke
 * converts the arguments, runs the function and converts its result. The closure keeps a raw
 * pointer, so this object must stay at its address for as long as the state can call it.
 */
#include "scripting/LuaCallbacks.h"

#include "scripting/LuaConvert.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <lua.hpp>

namespace {

// Runs the function with the script's values and pushes its result: 1, or 0 when nothing was
// pushed, or -1 with an error message pushed. Kept apart from dispatch so that no C++ object is
// alive in the frame that raises the Lua error.
int invoke(lua_State* L, const LuaCallback& function, int count) {
    LuaArgs args;
    args.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) args.push_back(LuaConvert::read(L, i));
    Dynamic result;
    try {
        result = function(args);
    } catch (const std::exception& e) {
        // The exception ends here, since it must not unwind through Lua's own frames; dispatch
        // raises the message as a Lua error.
        lua_pushstring(L, e.what());
        return -1;
    }
    if (result.isNull()) return 0;
    LuaConvert::push(L, result);
    return 1;
}

} // namespace

void LuaCallbacks::add(lua_State* L, const std::string& name, LuaCallback function) {
    table[name] = std::move(function);
    // The push order fixes the upvalue numbers dispatch reads: 1 is the table, 2 the name.
    lua_pushlightuserdata(L, this);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcclosure(L, &LuaCallbacks::dispatch, 2);
    lua_setfield(L, LUA_GLOBALSINDEX, name.c_str());
}

const LuaCallback* LuaCallbacks::find(const std::string& name) const {
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

const Dynamic& LuaCallbacks::arg(const LuaArgs& args, size_t i) {
    static const Dynamic none;
    return i < args.size() ? args[i] : none;
}

int LuaCallbacks::intArg(const LuaArgs& args, size_t i, int fallback) {
    const Dynamic& value = arg(args, i);
    if (value.isNull()) return fallback;
    if (value.isInt()) return value.asInt();
    if (!value.isFloat()) return 0;
    // Truncation goes towards zero, so -2.7 gives -2. The limits are tested before the cast, which
    // is undefined for a double outside int: 3e9 gives 2147483647.
    const double n = std::trunc(value.asFloat());
    if (std::isnan(n)) return 0;
    if (n <= INT32_MIN) return INT32_MIN;
    if (n >= INT32_MAX) return INT32_MAX;
    return static_cast<int>(n);
}

double LuaCallbacks::numberArg(const LuaArgs& args, size_t i, double fallback) {
    const Dynamic& value = arg(args, i);
    if (value.isInt()) return value.asInt();
    if (value.isFloat()) return value.asFloat();
    return fallback;
}

std::string LuaCallbacks::textArg(const LuaArgs& args, size_t i, const std::string& fallback) {
    const Dynamic& value = arg(args, i);
    if (value.isNull()) return fallback;
    if (const std::string* s = value.stringPtr()) return *s;
    return value.toString();
}

bool LuaCallbacks::boolArg(const LuaArgs& args, size_t i, bool fallback) {
    const Dynamic& value = arg(args, i);
    return value.isBool() ? value.asBool() : fallback;
}

int LuaCallbacks::dispatch(lua_State* L) {
    auto* self = static_cast<LuaCallbacks*>(lua_touserdata(L, lua_upvalueindex(1)));
    size_t length = 0;
    const char* name = lua_tolstring(L, lua_upvalueindex(2), &length);
    const int count = lua_gettop(L);
    // Checked before any C++ object exists here, because raising a Lua error may skip destructors.
    if (count > MAX_ARGS) return luaL_error(L, "> 5 arguments is not supported");
    const LuaCallback* function = self ? self->find(std::string(name, length)) : nullptr;
    if (!function) return 0;
    const int pushed = invoke(L, *function, count);
    if (pushed < 0) return lua_error(L);
    return pushed;
}
