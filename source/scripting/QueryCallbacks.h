#pragma once
// The callable functions that answer questions: where an object or the mouse is, random numbers from
// the game's generator, the scripts' own save stores and the text of content files.
//
// A script's save store lives in a folder of its own below the data folder ("scripts/" and the
// folder the script names), never beside the game's main or controls stores: a mod must not be able
// to read or overwrite the player's progress or bindings.

#include "scripting/LuaCallbacks.h"

#include <map>
#include <string>

class ZardleLua;

namespace QueryCallbacks {
constexpr const char* DEFAULT_SAVE_FOLDER = "brindleenginemods";
// The bind path below the data folder that every script store starts with.
constexpr const char* SAVE_ROOT = "scripts/";

std::map<std::string, LuaCallback> make(ZardleLua& host);
} // namespace QueryCallbacks
