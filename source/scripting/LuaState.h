#pragma once
// One sandboxed LuaJIT state running one script file, shared by the play screen's script host and
// the chart editor's. Scripts come from mods, that is downloaded code, so the state holds only the
// base functions without dofile/loadfile (load and loadstring take text only), string, table, math,
// bit, coroutine and os with clock, date, time and difftime: no io, debug, package/require, ffi or
// jit (the compiler runs; its library is not reachable). The file is read through the game's name
// checker and loaded as text only, so a bytecode file fails like a syntax error.
//
// Every operation on the state runs inside a protected call: a script's fault (an erroring __gc, a
// table too deep to convert, memory) is an ordinary Lua error and never reaches LuaJIT's panic.

#include "scripting/LuaCallbacks.h"

#include "util/Dynamic.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct lua_State;

class LuaState {
public:
    static constexpr int Function_Stop = 1;
    static constexpr int Function_Continue = 0;

    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // A sandboxed state that has run the file `path` (relative to the content root); null when
    // the file is missing or refused, does not compile or its top level fails, with LuaJIT's
    // message (it starts with the path and line) in `error`.
    static std::unique_ptr<LuaState> load(const std::string& path, std::string& error);
    // load() as a script host does it: a file that fails shows "Error on .LUA script!" with the
    // message and traces it; one that loads is traced as loaded.
    static std::unique_ptr<LuaState> loadScript(const std::string& path);
    // The same for a chunk given as text (fuzzing, tests); `chunkName` as in messages.
    static std::unique_ptr<LuaState> loadText(const std::string& text, const std::string& chunkName,
                                              std::string& error);

    // Calls the global function `name`: its single result (the first of several; nil as null)
    // when it is nil, a boolean, a number, a string or a table; Function_Continue when there is no
    // such function, it raised an error (dropped, unreported) or it gave anything else.
    Dynamic call(const std::string& name, const std::vector<Dynamic>& args);
    void set(const std::string& name, const Dynamic& value);
    Dynamic get(const std::string& name);
    // A callable function for the script (see LuaCallbacks).
    void addCallback(const std::string& name, LuaCallback function);
    const LuaCallbacks& callbacks() const { return table; }

    // Runs `body` inside a protected call; false, with the message in `error`, when it raised.
    bool protect(const std::function<void(lua_State*)>& body, std::string* error = nullptr);
    // Calls into the state that have not returned yet (a script's event, and the events it set off).
    int running() const { return depth; }
    // The height of the state's stack (stays 0 between calls).
    int stackHeight() const;

private:
    LuaState();
    bool run(const std::string& text, const std::string& chunkName, std::string& error);
    lua_State* L = nullptr;
    LuaCallbacks table;
    int depth = 0;
};
