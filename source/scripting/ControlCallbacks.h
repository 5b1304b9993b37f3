#pragma once
// The callable functions that manage scripts (start another, drop one, close itself), write debug
// lines and drive the song as a whole: load another chart, count in, end, restart or leave, trigger
// an event, open dialogue or a video, preload assets, free memory and read the song clock.

#include "scripting/LuaCallbacks.h"

#include <map>
#include <string>

class ZardleLua;

namespace ControlCallbacks {
std::map<std::string, LuaCallback> make(ZardleLua& host);
} // namespace ControlCallbacks
