#pragma once
// The callable functions that read and write the running game by name: fields of the script screen
// and of script objects along dotted paths, members of groups and lists, statics of classes, the
// screen's drawing order, and graphics or atlases loaded into any sprite.

#include "scripting/LuaCallbacks.h"

#include <map>
#include <string>

class ZardleLua;

namespace PropertyCallbacks {
// The functions by name, bound to `host` (its look-ups and its debug switch).
std::map<std::string, LuaCallback> make(ZardleLua& host);
} // namespace PropertyCallbacks
