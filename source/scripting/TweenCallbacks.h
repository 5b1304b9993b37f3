#pragma once
// The callable functions of tweens and timers by tag: moving a property of an object or of a note
// receptor, colour tweens, timers that go off once or repeatedly, and cancelling them. Completion
// events go to every script of the play screen.

#include "scripting/LuaCallbacks.h"

#include <map>
#include <string>

class ZardleLua;

namespace TweenCallbacks {
std::map<std::string, LuaCallback> make(ZardleLua& host);
} // namespace TweenCallbacks
