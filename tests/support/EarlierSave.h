#pragma once
// The main save store as an earlier run of the game left it: the entries written over what is there
// and flushed, and the store let go so the next bind reads the file, as a new start would.

#include "save/FlxSave.h"
#include "util/Dynamic.h"

#include <string>
#include <utility>
#include <vector>

// False when the store cannot be bound.
inline bool writeEarlierSave(const std::vector<std::pair<std::string, Dynamic>>& entries) {
    FlxSave save;
    if (!save.bind("zardle", "dorrimew")) return false;
    for (const auto& [key, value] : entries) save.data.set(key, value);
    save.flush();
    save.close();
    FlxSave::forgetStores();
    return true;
}
