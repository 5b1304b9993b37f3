#pragma once
// The callable functions of script sprites: making them (plain, animated, rectangles), animating,
// placing them on the screen in front of or behind the characters, sizing, cameras, blending,
// centring, overlap and pixel queries, and the older sprite names that scripts still use.

#include "scripting/LuaCallbacks.h"

#include <map>
#include <string>

class ZardleLua;

namespace SpriteCallbacks {
// A script-made graphic larger than this a side, or than MAX_PIXELS in all, becomes 1×1: a script
// must not be able to take the memory of the game.
constexpr int MAX_SIDE = 8192;
constexpr long long MAX_PIXELS = 32LL * 1024 * 1024;

// The functions by name, bound to `host` (its look-ups and its debug switches).
std::map<std::string, LuaCallback> make(ZardleLua& host);
} // namespace SpriteCallbacks
