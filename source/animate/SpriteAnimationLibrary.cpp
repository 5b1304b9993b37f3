/*
 * Builds lookups of symbols and sprites from the two JSON values, then hands out symbol instances
 * that share that data. createAnimation takes a root from getSymbol and wraps it in a clip. As
 * frames change, the symbols call back into getSymbol and putSymbol to swap their children.
 * Symbols hold a plain pointer to the library, so the library must outlive them; the clip is given
 * a shared one.
 */
#include "animate/SpriteAnimationLibrary.h"

#include "animate/SpriteMovieClip.h"
#include "animate/SpriteSymbol.h"

#include <algorithm>
#include <cctype>

SpriteAnimationLibrary::SpriteAnimationLibrary(const Dynamic& data, const Dynamic& spritemap,
                                               Ref<BitmapData> texture)
    : texture_(std::move(texture)) {
    const Dynamic& rate = data["metadata"]["framerate"];
    // A zero, negative or non-numeric rate leaves the default of 24.
    if (rate.isNumber() && rate.asFloat() > 0) frameRate = rate.asFloat();
    if (!data["SYMBOL_DICTIONARY"].isObject())
        throw std::invalid_argument("Animation.json has no SYMBOL_DICTIONARY");
    if (!data["ANIMATION"].isObject()) throw std::invalid_argument("Animation.json has no ANIMATION");
    const Dynamic& symbols = data["SYMBOL_DICTIONARY"]["Symbols"];
    if (symbols.isArray()) {
        for (size_t i = 0; i < symbols.size(); i++) {
            auto sym = AtlasRecords::readSymbol(symbols[int(i)]);
            symbolData[sym->name] = sym;
        }
    }
    // Stored after the dictionary, so the main symbol replaces a dictionary entry of the same
    // name.
    auto main = AtlasRecords::readSymbol(data["ANIMATION"]);
    defaultSymbol = main->name;
    symbolData[main->name] = main;
    // Has no layers, so its instances show only the bitmap set on them. Added last so that no
    // loaded symbol can take its name; getSymbol falls back on it.
    auto sprite = std::make_shared<AtlasSymbolData>();
    sprite->name = AtlasRecords::SPRITE_SYMBOL;
    sprite->sortedForRender = true;
    symbolData[sprite->name] = sprite;
    atlas = AtlasRecords::readSpriteList(spritemap);
}

SpriteAnimationLibrary::~SpriteAnimationLibrary() = default;

Ref<SpriteMovieClip> SpriteAnimationLibrary::createAnimation(bool noAntialiasing,
                                                             const std::string& symbolName) {
    // Must come before getSymbol, which copies the flag into the instances it builds.
    smoothing = !noAntialiasing;
    std::string name = symbolName.empty() ? defaultSymbol : symbolName;
    if (!hasSymbol(name)) throw std::invalid_argument("Symbol not found: " + name);
    // shared_from_this needs the library to be owned by a shared pointer already.
    return make<SpriteMovieClip>(getSymbol(name), shared_from_this());
}

std::vector<std::string> SpriteAnimationLibrary::getAnimationNames(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& [name, data] : symbolData)
        if (name != AtlasRecords::SPRITE_SYMBOL && name.compare(0, prefix.size(), prefix) == 0)
            out.push_back(name);
    auto lower = [](std::string s) {
        // The cast matters: tolower is undefined for negative char values, which non-ASCII bytes
        // can be.
        for (char& c : s) c = char(std::tolower((unsigned char)c));
        return s;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return out;
}

const AtlasSprite* SpriteAnimationLibrary::getSpriteData(const std::string& name) const {
    auto it = atlas.find(name);
    return it == atlas.end() ? nullptr : &it->second;
}

std::shared_ptr<AtlasSymbolData> SpriteAnimationLibrary::getSymbolData(const std::string& name) const {
    auto it = symbolData.find(name);
    return it == symbolData.end() ? nullptr : it->second;
}

Ref<SpriteSymbol> SpriteAnimationLibrary::getSymbol(const std::string& name) {
    auto& pool = symbolPool[name];
    if (!pool.empty()) {
        Ref<SpriteSymbol> s = pool.back();
        pool.pop_back();
        return s;
    }
    auto data = getSymbolData(name);
    if (!data) data = getSymbolData(AtlasRecords::SPRITE_SYMBOL);
    auto s = make<SpriteSymbol>(data, this, texture_);
    s->smoothing = smoothing;
    return s;
}

void SpriteAnimationLibrary::putSymbol(const Ref<SpriteSymbol>& symbol) {
    // reset marks the instance as not composed. Without it, setCurrentFrame(0) below would skip
    // the rebuild for an instance already at frame 0.
    symbol->reset();
    symbolPool[symbol->symbolName()].push_back(symbol);
    symbol->setCurrentFrame(0);
}
