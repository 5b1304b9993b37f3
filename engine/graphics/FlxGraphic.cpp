/*
 * Builds the graphics that sprites share and ties their lifetime to the cache behind FlxG::bitmap.
 * The from... functions return a cached graphic where sharing is allowed, and otherwise make one
 * and usually register it. The use count decides when a non-persistent graphic leaves that cache.
 * After destroy() the object stays valid but empty: imageFrames() gives null and addFrames()
 * stores nothing.
 */
#include "graphics/FlxGraphic.h"

#include "core/FlxG.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxFramesCollection.h"

#include <cstdio>

bool FlxGraphic::defaultPersist = false;

// An omitted persist takes defaultPersist as it stands at that call, so changing the default later
// does not touch existing graphics.
FlxGraphic::FlxGraphic(std::string key, Ref<BitmapData> bitmap, bool persist)
    : key(std::move(key)), bitmap(std::move(bitmap)), persist(persist) {}

FlxGraphic::~FlxGraphic() = default;

Ref<FlxGraphic> FlxGraphic::fromAssetKey(const std::string& source, bool unique, const std::string& cacheKey,
                                         bool cache) {
    // cacheKey only renames the cache entry; the pixels still come from source, which assetsKey
    // remembers.
    std::string key = cacheKey.empty() ? source : cacheKey;
    if (!unique && cache) {
        if (auto found = FlxG::bitmap.get(key)) return found;
    }
    auto bmp = FlxG::bitmap.loadBitmap(source);
    if (!bmp) return nullptr;
    if (unique) key = FlxG::bitmap.getUniqueKey(key);
    auto graphic = make<FlxGraphic>(key, bmp);
    graphic->assetsKey = source;
    graphic->unique = unique;
    if (cache) FlxG::bitmap.add(graphic);
    return graphic;
}

Ref<FlxGraphic> FlxGraphic::fromBitmapData(Ref<BitmapData> bitmap, bool unique, const std::string& key,
                                           bool cache) {
    if (!bitmap) return nullptr;
    std::string k = key;
    if (!unique && cache && !k.empty()) {
        if (auto found = FlxG::bitmap.get(k)) {
            if (found->bitmap == bitmap) return found;
        }
    }
    // A key already in use by another bitmap gets a unique variant, so the new graphic does not
    // take over that entry.
    if (k.empty() || unique || FlxG::bitmap.checkCache(k))
        k = FlxG::bitmap.getUniqueKey(k.empty() ? "pixels" : k);
    auto graphic = make<FlxGraphic>(k, unique ? bitmap->clone() : bitmap);
    graphic->unique = unique;
    if (cache) FlxG::bitmap.add(graphic);
    return graphic;
}

Ref<FlxGraphic> FlxGraphic::fromRectangle(int width, int height, uint32_t color, bool unique,
                                          const std::string& key) {
    std::string k = key;
    if (k.empty()) {
        char buf[64];
        // A 100 by 50 rectangle of colour 0xFFFF0000 gets the key "100x50:4294901760".
        std::snprintf(buf, sizeof buf, "%dx%d:%u", width, height, unsigned(color));
        k = buf;
    }
    if (!unique) {
        if (auto found = FlxG::bitmap.get(k)) return found;
    } else {
        k = FlxG::bitmap.getUniqueKey(k);
    }
    auto graphic = make<FlxGraphic>(k, make<BitmapData>(width, height, true, color));
    graphic->unique = unique;
    FlxG::bitmap.add(graphic);
    return graphic;
}

void FlxGraphic::decrementUseCount() {
    if (useCount_ > 0) --useCount_;
    if (useCount_ <= 0 && destroyOnNoUse && !persist && !destroyed) {
        // Removing may drop the cache's reference to us: keep ourselves alive until done.
        auto self = weak_from_this().lock();
        // The cache may hold a different graphic under this key, or none if this one was made with
        // cache off, so only an exact match is removed.
        if (self && FlxG::bitmap.get(key) == self) FlxG::bitmap.remove(self);
    }
}

void FlxGraphic::destroy() {
    if (destroyed) return;
    destroyed = true;
    frameSets.clear();
    imageSet.reset();
    bitmap.reset();
}

Ref<FlxFramesCollection> FlxGraphic::imageFrames() {
    if (destroyed || !bitmap) return nullptr;
    if (!imageSet) {
        // shared_from_this() needs a graphic already owned by a Ref, so this cannot run on a stack
        // object.
        imageSet = make<FlxFramesCollection>(shared_from_this(), FlxFrameCollectionType::IMAGE);
        imageSet->addSpriteSheetFrame(bitmap->rect());
    }
    return imageSet;
}

Ref<FlxFrame> FlxGraphic::imageFrame() {
    auto set = imageFrames();
    return set && !set->frames.empty() ? set->frames[0] : nullptr;
}

Ref<FlxFramesCollection> FlxGraphic::findFrames(const std::string& description) const {
    auto it = frameSets.find(description);
    return it == frameSets.end() ? nullptr : it->second;
}

void FlxGraphic::addFrames(const std::string& description, Ref<FlxFramesCollection> frames) {
    // A second set under the same description replaces the first.
    if (!destroyed) frameSets[description] = std::move(frames);
}
