#pragma once
// The bitmap cache, FlxG::bitmap: graphics by key.

#include "core/Ref.h"
#include "graphics/FlxGraphic.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class FlxBitmapFrontEnd {
public:
    // Turns an asset id into a bitmap (null when missing). Default: the id is a file path. The asset
    // layer replaces it with its own library resolution.
    std::function<Ref<BitmapData>(const std::string& id)> loader;

    Ref<FlxGraphic> add(Ref<FlxGraphic> graphic);
    Ref<FlxGraphic> get(const std::string& key) const;
    bool checkCache(const std::string& key) const { return get(key) != nullptr; }
    // A key not in use yet, built from `base` (for unique graphics).
    std::string getUniqueKey(const std::string& base = "pixels") const;
    // Removes and destroys the graphic under that key.
    void removeByKey(const std::string& key);
    void remove(const Ref<FlxGraphic>& graphic);
    std::vector<std::string> keys() const;
    size_t count() const { return cache.size(); }
    // Removes every graphic that is not persistent and has no users: run on every state switch.
    void clearUnused();
    // Removes everything (game reset).
    void clearCache();

    // Loads through `loader`; an id the loader cannot give is traced once.
    Ref<BitmapData> loadBitmap(const std::string& id);

private:
    std::unordered_map<std::string, Ref<FlxGraphic>> cache;
    std::unordered_set<std::string> failed;
    std::vector<std::string> order;
};
