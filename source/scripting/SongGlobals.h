#pragma once
// The globals that every script host gives a song's scripts alike: tempo and speed, beat and step
// lengths, the song's length and name, the screen size, the strum positions (0 until the strums are
// made) and the scroll preferences.

#include "util/Dynamic.h"

#include <functional>
#include <string>

namespace SongGlobals {
using Setter = std::function<void(const std::string& name, const Dynamic& value)>;
// Sets each through the host's own setter.
void setOn(const Setter& set);
} // namespace SongGlobals
