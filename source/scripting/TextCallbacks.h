#pragma once
// The callable functions of script texts: captions made by tag, restyled, read back, placed on and
// taken off the screen. The setters also reach the play screen's own text fields by name.

#include "scripting/LuaCallbacks.h"

#include <map>
#include <string>

class ZardleLua;

namespace TextCallbacks {
std::map<std::string, LuaCallback> make(ZardleLua& host);
} // namespace TextCallbacks
