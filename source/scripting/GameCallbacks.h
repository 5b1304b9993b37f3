#pragma once
// The small callable functions on the running song: score, misses, hits and rating, health, the
// game's keys and mouse buttons, the three characters, the cameras and colours from texts.

#include "scripting/LuaCallbacks.h"

#include <map>
#include <string>

class ZardleLua;

namespace GameCallbacks {
std::map<std::string, LuaCallback> make(ZardleLua& host);
} // namespace GameCallbacks
