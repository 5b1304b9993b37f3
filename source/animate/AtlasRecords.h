#pragma once
// The two Animate atlas files as typed records: spritemap.json (where each sprite lies in the image)
// and Animation.json (symbols, layers, keyframes, elements). Read from the engine's JSON values;
// missing or mistyped keys take their defaults, so broken content loads as less content, never a
// crash.
#include "graphics/FlxColorTransform.h"
#include "graphics/FlxMatrix.h"
#include "util/Dynamic.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct AtlasSprite {
    std::string name;
    double x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
};

// A sprite placed in a symbol: its name in the sprite list and its top-left corner.
struct AtlasSpriteRef {
    std::string name;
    double x = 0, y = 0;
};

struct AtlasInstance {
    std::string symbolName;
    // Unset: the instance keeps its current type (or loop mode).
    std::optional<std::string> symbolType;
    std::optional<std::string> loop;
    int firstFrame = 0;
    FlxMatrix matrix;
    std::optional<AtlasSpriteRef> bitmap;
    std::optional<FlxColorTransform> color;
    // Filters are read but have no visible effect.
    bool hasBlur = false;
    double blurX = 0, blurY = 0;
    int blurQuality = 1;
    bool hasGlow = false;
};

struct AtlasKeyframe {
    int index = 0;
    int duration = 0;
    std::optional<std::string> name;
    // Bottom first; elements that hold neither an instance nor a sprite are dropped on load.
    std::vector<AtlasInstance> elements;
};

struct AtlasLayer {
    std::string name;
    std::vector<AtlasKeyframe> frames;
    // The keyframe shown at `frame` (the last one covering it wins), or null.
    const AtlasKeyframe* frameAt(int frame) const;
};

struct AtlasSymbolData {
    std::string name;
    // Bottom layer first once sortedForRender is set.
    std::vector<AtlasLayer> layers;
    bool sortedForRender = false;
};

namespace AtlasRecords {
constexpr const char* SPRITE_SYMBOL = "___atlas_sprite___";

AtlasSprite readSprite(const Dynamic& record);
// "ATLAS"."SPRITES"[i]."SPRITE" by name; a missing list gives none.
std::map<std::string, AtlasSprite> readSpriteList(const Dynamic& spritemap);
// One symbol record; "ATLAS_SPRITE_instance" elements become instances of the sprite symbol.
std::shared_ptr<AtlasSymbolData> readSymbol(const Dynamic& record);
FlxColorTransform readColor(const Dynamic& record);
} // namespace AtlasRecords
