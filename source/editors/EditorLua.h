#pragma once
// The chart editor's test play runs the note-type scripts of its chart through this reduced host:
// the play screen's sandboxed state (LuaState: loading, whitelisted libraries, dispatcher,
// conversion, call protocol), thirty globals and nine functions that reach EditorPlayState.instance
// by name, plus the presence function. The test play sends only onCreate and stops the host a tenth
// of a second later, so the functions keep no state of their own.

#include "util/Dynamic.h"

#include <memory>
#include <string>
#include <vector>

class LuaState;

class EditorLua {
public:
    static constexpr int Function_Stop = 1;
    static constexpr int Function_Continue = 0;

    // Loads and runs the file (relative to the content root), sets the globals, registers the
    // functions and calls onCreate. A file that fails shows "Error on .LUA script!" and leaves a
    // host without a state.
    explicit EditorLua(const std::string& path);
    ~EditorLua();
    EditorLua(const EditorLua&) = delete;
    EditorLua& operator=(const EditorLua&) = delete;

    // As the play screen's host: Function_Continue without a state, for a missing function or an
    // error (dropped); else the function's single result.
    Dynamic call(const std::string& event, const std::vector<Dynamic>& args);
    void set(const std::string& name, const Dynamic& value);
    // The global read as text: true only for true or "true".
    bool getBool(const std::string& name);
    // Closes the state.
    void stop();

    // The Lua state (null when the file failed to load or after stop).
    std::unique_ptr<LuaState> lua;

private:
    void setGlobals();
    void registerCallbacks();
};
