#pragma once
// Values between the game and a Lua state, the same rules for every crossing: event arguments and
// results, the arguments and results of callable functions, globals. Both directions stop at a
// depth of 256 and at a table or list that holds itself (null there, with a trace line), so no
// script can make the game recurse without end.
//
// These run on the state's stack and may allocate: call them only inside a protected call
// (LuaState::protect), never bare.

#include "util/Dynamic.h"

struct lua_State;

namespace LuaConvert {

constexpr int MAX_DEPTH = 256;

// Pushes exactly one value: nil for what has no Lua form (engine objects among them, traced).
void push(lua_State* L, const Dynamic& value);
// The game value of the Lua value at `index`. A whole number from -1 to 255 arrives as an Int, any
// other number as a Float. A table whose keys are all whole numbers from 1 up is an array (missing
// keys are null elements); any other table, {} and a table with key 0 included, is a record.
Dynamic read(lua_State* L, int index);

} // namespace LuaConvert
