#pragma once
// A parsed Animate atlas: symbols, sprites and the image, with a pool of idle symbol instances per
// symbol name so that layers swapping content reuse instances instead of building new ones.
#include "animate/AtlasRecords.h"

#include "core/Ref.h"
#include "graphics/BitmapData.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class SpriteMovieClip;
class SpriteSymbol;

class SpriteAnimationLibrary : public std::enable_shared_from_this<SpriteAnimationLibrary> {
public:
    // Throws std::invalid_argument when "SYMBOL_DICTIONARY" or "ANIMATION" is missing.
    SpriteAnimationLibrary(const Dynamic& data, const Dynamic& atlas, Ref<BitmapData> texture);
    ~SpriteAnimationLibrary();

    double frameRate = 24;
    bool smoothing = true;

    bool hasAnimation(const std::string& name) const { return symbolData.count(name) != 0; }
    bool hasSymbol(const std::string& name) const { return hasAnimation(name); }
    // The main symbol when the name is empty; std::invalid_argument "Symbol not found: <name>" for a
    // name the library lacks.
    Ref<SpriteMovieClip> createAnimation(bool noAntialiasing = false, const std::string& symbolName = "");
    // Symbol names (the sprite symbol left out) starting with the prefix, sorted ignoring case.
    std::vector<std::string> getAnimationNames(const std::string& prefix = "") const;
    const AtlasSprite* getSpriteData(const std::string& name) const;
    std::shared_ptr<AtlasSymbolData> getSymbolData(const std::string& name) const;
    // A pooled instance of the symbol, or a new one.
    Ref<SpriteSymbol> getSymbol(const std::string& name);
    // Resets the instance and keeps it for reuse.
    void putSymbol(const Ref<SpriteSymbol>& symbol);
    std::vector<Ref<SpriteSymbol>>& getSymbolPool(const std::string& name) { return symbolPool[name]; }
    const std::string& defaultSymbolName() const { return defaultSymbol; }
    const Ref<BitmapData>& texture() const { return texture_; }

private:
    std::map<std::string, AtlasSprite> atlas;
    std::map<std::string, std::shared_ptr<AtlasSymbolData>> symbolData;
    std::map<std::string, std::vector<Ref<SpriteSymbol>>> symbolPool;
    std::string defaultSymbol;
    Ref<BitmapData> texture_;
};
