/*
 * Keeps graphics by key in `cache`, while `order` holds the same keys in the order they were
 * added. Adding and removing must change both together, since keys() and the clearing loops go by
 * `order`. Removing or replacing a graphic also destroys it.
 */
#include "graphics/FlxBitmapFrontEnd.h"

#include "core/FlxG.h"
#include "util/Trace.h"

#include <algorithm>

static FlxBitmapFrontEnd bitmapInstance;
FlxBitmapFrontEnd& FlxG::bitmap = bitmapInstance;

Ref<FlxGraphic> FlxBitmapFrontEnd::add(Ref<FlxGraphic> graphic) {
    if (!graphic) return nullptr;
    auto it = cache.find(graphic->key);
    if (it != cache.end()) {
        // Adding the same graphic again must stop here, or it would be destroyed below while still
        // in use.
        if (it->second == graphic) return graphic;
        order.erase(std::remove(order.begin(), order.end(), graphic->key), order.end());
        it->second->destroy();
    }
    cache[graphic->key] = graphic;
    order.push_back(graphic->key);
    return graphic;
}

Ref<FlxGraphic> FlxBitmapFrontEnd::get(const std::string& key) const {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second;
}

std::string FlxBitmapFrontEnd::getUniqueKey(const std::string& base) const {
    if (!cache.count(base)) return base;
    // With "pixels" and "pixels1" taken, the result is "pixels2".
    for (int i = 1;; i++) {
        std::string k = base + std::to_string(i);
        if (!cache.count(k)) return k;
    }
}

void FlxBitmapFrontEnd::removeByKey(const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return;
    // This reference keeps the graphic alive past the erase, so destroy() runs when the cache no
    // longer lists it.
    auto graphic = it->second;
    cache.erase(it);
    order.erase(std::remove(order.begin(), order.end(), key), order.end());
    graphic->destroy();
}

void FlxBitmapFrontEnd::remove(const Ref<FlxGraphic>& graphic) {
    // A graphic that was replaced under its key must not take its successor out.
    if (graphic && get(graphic->key) == graphic) removeByKey(graphic->key);
}

std::vector<std::string> FlxBitmapFrontEnd::keys() const {
    return order;
}

void FlxBitmapFrontEnd::clearUnused() {
    // keys() returns a copy, so removing entries does not disturb the loop.
    for (const auto& key : keys()) {
        auto g = get(key);
        if (g && !g->persist && g->useCount() <= 0) removeByKey(key);
    }
}

void FlxBitmapFrontEnd::clearCache() {
    for (const auto& key : keys()) removeByKey(key);
    // Missing images are traced anew after a reset.
    failed.clear();
}

Ref<BitmapData> FlxBitmapFrontEnd::loadBitmap(const std::string& id) {
    if (!loader) return BitmapData::fromFile(id); // traces its own failures
    auto bmp = loader(id);
    // A missing image is named once, however often the game asks for it.
    if (!bmp && failed.insert(id).second) trace("Could not load image " + id);
    return bmp;
}
