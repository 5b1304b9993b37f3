#pragma once
// A bitmap known to the bitmap cache, with its key, use count, persistence and the frame sets parsed
// from it (cached so that every sprite made from one atlas shares them).

#include "core/Ref.h"
#include "graphics/BitmapData.h"

#include <map>
#include <string>

class FlxFrame;
class FlxFramesCollection;

class FlxGraphic : public std::enable_shared_from_this<FlxGraphic> {
public:
    FlxGraphic(std::string key, Ref<BitmapData> bitmap, bool persist = defaultPersist);
    ~FlxGraphic();

    // New graphics stay cached across state switches when this is true.
    static bool defaultPersist;

    // Cached by key: the asset id (or path), loaded through FlxG::bitmap's loader; unique adds a
    // suffix so the graphic is not shared. Missing or broken image: traced once, null.
    static Ref<FlxGraphic> fromAssetKey(const std::string& key, bool unique = false,
                                        const std::string& cacheKey = "", bool cache = true);
    static Ref<FlxGraphic> fromBitmapData(Ref<BitmapData> bitmap, bool unique = false,
                                          const std::string& key = "", bool cache = true);
    // A solid rectangle, cached by size and colour unless unique.
    static Ref<FlxGraphic> fromRectangle(int width, int height, uint32_t color, bool unique = false,
                                         const std::string& key = "");

    std::string key;
    // The asset this graphic was loaded from, if any (so it can be reloaded).
    std::string assetsKey;
    Ref<BitmapData> bitmap;
    bool persist = false;
    // A non-persistent graphic whose use count falls to 0 is removed from the cache at once.
    bool destroyOnNoUse = true;
    bool unique = false;

    int width() const { return bitmap ? bitmap->width : 0; }
    int height() const { return bitmap ? bitmap->height : 0; }

    int useCount() const { return useCount_; }
    void incrementUseCount() { ++useCount_; }
    void decrementUseCount();

    bool isDestroyed() const { return destroyed; }
    // Drops the bitmap and the cached frame sets.
    void destroy();

    // The whole image as a single frame.
    Ref<FlxFrame> imageFrame();
    // The one-frame set holding imageFrame().
    Ref<FlxFramesCollection> imageFrames();
    // Frame sets parsed from this image, keyed by their description (atlas source text or tile size).
    Ref<FlxFramesCollection> findFrames(const std::string& description) const;
    void addFrames(const std::string& description, Ref<FlxFramesCollection> frames);

private:
    int useCount_ = 0;
    bool destroyed = false;
    Ref<FlxFramesCollection> imageSet;
    std::map<std::string, Ref<FlxFramesCollection>> frameSets;
};
