#pragma once
// Taking a script sprite or text of a tag off the screen, the same way for both maps.

#include "scripting/ZardleLua.h"

#include "core/FlxState.h"

#include <string>

namespace ScriptObjectRemoval {

// Off the script screen when it was added; with `destroy` also killed, destroyed and forgotten, else
// kept in the map to be added again.
template <typename Map>
void remove(Map& map, const std::string& tag, bool destroy) {
    auto it = map.find(tag);
    if (it == map.end() || !it->second) return;
    auto object = it->second;
    if (destroy) object->kill();
    if (object->wasAdded) {
        if (FlxState* screen = ZardleLua::getInstance()) screen->remove(object, true);
        object->wasAdded = false;
    }
    if (destroy) {
        object->destroy();
        map.erase(tag);
    }
}

} // namespace ScriptObjectRemoval
