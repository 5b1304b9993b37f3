/*
 * Owns a Lua state and does its script work inside protect, which turns Lua errors and standard
 * C++ exceptions into a false result. Loading passes through load, loadText and run: the text is
 * read, a reduced set of libraries is opened, and the script is compiled and executed once. A
 * state is handed out only if all of that succeeded. Afterwards call, set, get and addCallback
 * work on the globals the script left behind.
 */
#include "scripting/LuaState.h"

#include "content/Paths.h"
#include "scripting/LuaConvert.h"

#include "platform/FatalError.h"
#include "util/Trace.h"

#include <exception>
#include <lua.hpp>

namespace {

// Lives in protect's frame and reaches runProtected by pointer, so the outcome survives when Lua
// drops the protected frame's stack.
struct Protected {
    const std::function<void(lua_State*)>* body;
    std::string error;
    bool failed = false;
};

int runProtected(lua_State* L) {
    auto* job = static_cast<Protected*>(lua_touserdata(L, 1));
    // Removes the job pointer so that the body starts with an empty stack.
    lua_settop(L, 0);
    bool thrown = false;
    try {
        (*job->body)(L);
    } catch (const std::exception& e) {
        job->error = e.what();
        thrown = true;
    }
    if (thrown) {
        job->failed = true;
        lua_settop(L, 0);
    }
    return 0;
}

// The text of an error value: what LuaJIT gave, or a fixed text for a value that is none.
std::string errorText(lua_State* L, int index) {
    // For other types lua_tolstring returns null, from which no std::string may be built.
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    return "error object is not a string";
}

// Calls the opener as a Lua function with the library's name as its argument, and discards what it
// returns.
void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// What a script may use before it gets the game's own globals.
const char* const SANDBOX = R"(
local rawload, select = load, select
load = function(chunk, name, mode, ...)
    if select('#', ...) > 0 then return rawload(chunk, name, "t", ...) end
    return rawload(chunk, name, "t")
end
loadstring = function(text, name) return rawload(text, name, "t") end
dofile, loadfile = nil, nil
string.dump = nil
local o = os
os = {clock = o.clock, date = o.date, time = o.time, difftime = o.difftime}
)";

// SANDBOX runs last because it wraps load and trims the string and os tables, which must exist by
// then. The io, package, debug and ffi libraries are not among those opened here. It must run in a
// protected call, since each step can raise an error.
void openSandbox(lua_State* L) {
    openLibrary(L, luaopen_base, "");
    openLibrary(L, luaopen_string, LUA_STRLIBNAME);
    openLibrary(L, luaopen_table, LUA_TABLIBNAME);
    openLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    openLibrary(L, luaopen_bit, LUA_BITLIBNAME);
    openLibrary(L, luaopen_os, LUA_OSLIBNAME);
    // The compiler is switched on by its library; scripts get no handle on it.
    openLibrary(L, luaopen_jit, LUA_JITLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, LUA_JITLIBNAME);
    if (luaL_loadbufferx(L, SANDBOX, std::char_traits<char>::length(SANDBOX), "=sandbox", "t") != 0)
        lua_error(L);
    lua_call(L, 0, 0);
}

} // namespace

LuaState::LuaState() : L(luaL_newstate()) {}

LuaState::~LuaState() {
    // lua_close runs the finalizers protected.
    if (L) lua_close(L);
}

// False means that there is no state, a Lua error was raised or the body threw. `error` is written
// only in the last two cases, and only if the caller passed one.
bool LuaState::protect(const std::function<void(lua_State*)>& body, std::string* error) {
    if (!L) return false;
    Protected job{&body, {}, false};
    const int status = lua_cpcall(L, &runProtected, &job);
    if (status != 0) {
        job.failed = true;
        job.error = errorText(L, -1);
        lua_pop(L, 1);
    }
    if (job.failed && error) *error = job.error;
    return !job.failed;
}

bool LuaState::run(const std::string& text, const std::string& chunkName, std::string& error) {
    bool ok = false;
    // Two flags are needed: `clean` says the protected call itself went through, `ok` that the
    // script compiled and ran to its end. A script error is caught by the inner lua_pcall and
    // leaves `clean` true.
    const bool clean = protect(
        [&](lua_State* S) {
            openSandbox(S);
            // Mode "t" accepts source text only, so precompiled chunks are refused.
            int status = luaL_loadbufferx(S, text.data(), text.size(), chunkName.c_str(), "t");
            if (status == 0) status = lua_pcall(S, 0, LUA_MULTRET, 0);
            if (status != 0) {
                error = errorText(S, -1);
                // Messages start with the file, also those LuaJIT gives without it (a bytecode file).
                const std::string file = chunkName.substr(chunkName.empty() ? 0 : 1);
                // The first character of the chunk name is a marker, not part of the file name.
                // With "@a/b.lua", the message "a/b.lua:3: x" stays as it is, while "x" becomes
                // "a/b.lua: x".
                if (error.compare(0, file.size(), file) != 0) error = file + ": " + error;
                return;
            }
            ok = true;
        },
        &error);
    return clean && ok;
}

std::unique_ptr<LuaState> LuaState::load(const std::string& path, std::string& error) {
    // A name the checker refuses or a link out of the content folder reads as a missing file.
    std::optional<std::string> text = Paths::readTextOnDisk(path);
    if (!text) {
        error = "cannot open " + path + ": No such file or directory";
        return nullptr;
    }
    // The leading "@" tells Lua that the chunk name is a file name, so its messages begin with the
    // path.
    return loadText(*text, "@" + path, error);
}

std::unique_ptr<LuaState> LuaState::loadScript(const std::string& path) {
    std::string error;
    std::unique_ptr<LuaState> state = load(path, error);
    if (!state) {
        FatalError::show("Error on .LUA script!", error);
        trace("Error on .LUA script! " + error);
        return nullptr;
    }
    trace("Lua file loaded succesfully:" + path);
    return state;
}

std::unique_ptr<LuaState> LuaState::loadText(const std::string& text, const std::string& chunkName,
                                             std::string& error) {
    std::unique_ptr<LuaState> state(new LuaState());
    // The constructor cannot report that luaL_newstate returned null, so it is tested here.
    if (!state->L) {
        error = "not enough memory";
        return nullptr;
    }
    if (!state->run(text, chunkName, error)) return nullptr;
    return state;
}

// Function_Continue remains the answer when the global is nil, its call fails, or it returns
// something like a function or userdata. A function that returns nothing gives null instead,
// because one result is requested and Lua fills it with nil.
Dynamic LuaState::call(const std::string& name, const std::vector<Dynamic>& args) {
    Dynamic result(Function_Continue);
    // Counts the calls in progress, nested ones included, when a callback leads back into this
    // state.
    ++depth;
    protect([&](lua_State* S) {
        lua_getfield(S, LUA_GLOBALSINDEX, name.c_str());
        // A script without this event costs only the look-up.
        if (lua_isnil(S, -1)) return;
        if (!lua_checkstack(S, static_cast<int>(args.size()) + 8)) return;
        for (const Dynamic& a : args) LuaConvert::push(S, a);
        if (lua_pcall(S, static_cast<int>(args.size()), 1, 0) != 0) return;
        const int type = lua_type(S, -1);
        if (type == LUA_TNIL || type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING ||
            type == LUA_TTABLE)
            result = LuaConvert::read(S, -1);
    });
    --depth;
    return result;
}

void LuaState::set(const std::string& name, const Dynamic& value) {
    protect([&](lua_State* S) {
        LuaConvert::push(S, value);
        lua_setfield(S, LUA_GLOBALSINDEX, name.c_str());
    });
}

// A global that does not exist reads as null, and so does one whose reading failed.
Dynamic LuaState::get(const std::string& name) {
    Dynamic value;
    protect([&](lua_State* S) {
        lua_getfield(S, LUA_GLOBALSINDEX, name.c_str());
        value = LuaConvert::read(S, -1);
    });
    return value;
}

void LuaState::addCallback(const std::string& name, LuaCallback function) {
    protect([&](lua_State* S) { table.add(S, name, std::move(function)); });
}

// Between calls this is 0, because lua_cpcall leaves no values behind and protect pops the error
// message.
int LuaState::stackHeight() const {
    return L ? lua_gettop(L) : 0;
}
