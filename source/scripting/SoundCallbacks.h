#pragma once
// The callable functions of music and sounds: the music track, one-shots, tagged sounds that a
// script stops, pauses, fades, seeks and reads, and the event "onSoundFinished" when a tagged sound
// ends by itself. The two older music-fade names are here too.

#include "scripting/LuaCallbacks.h"

#include <map>
#include <string>

class ZardleLua;

namespace SoundCallbacks {
std::map<std::string, LuaCallback> make(ZardleLua& host);
} // namespace SoundCallbacks
