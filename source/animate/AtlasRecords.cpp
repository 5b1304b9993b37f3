/*
 * Turns the parsed JSON of an Animate export into plain structs: sprite rectangles by name, and
 * symbols made of layers, keyframes and placed elements. readSymbol walks that tree and turns
 * symbol instances and bare sprites alike into AtlasInstance, so users handle one kind of element.
 * Numeric fields that are missing or of the wrong type get defaults instead of raising an error.
 * frameAt then picks the keyframe that covers a given frame.
 */
#include "animate/AtlasRecords.h"

#include <algorithm>

namespace {
// A number stored as text is not converted; it counts as missing and gives the fallback.
double number(const Dynamic& v, double fallback = 0) {
    return v.isNumber() ? v.asFloat(fallback) : fallback;
}
int integer(const Dynamic& v, int fallback = 0) {
    return v.isNumber() ? v.toInt() : fallback;
}
// Keeps an absent field apart from an empty string, which a plain string could not do.
std::optional<std::string> optString(const Dynamic& v) {
    if (v.isString()) return v.asString();
    return std::nullopt;
}

AtlasSpriteRef readSpriteRef(const Dynamic& record) {
    AtlasSpriteRef ref;
    ref.name = record["name"].asString();
    ref.x = number(record["Position"]["x"]);
    ref.y = number(record["Position"]["y"]);
    return ref;
}

AtlasInstance readInstance(const Dynamic& record) {
    AtlasInstance inst;
    inst.symbolName = record["SYMBOL_name"].asString();
    inst.symbolType = optString(record["symbolType"]);
    inst.loop = optString(record["loop"]);
    inst.firstFrame = integer(record["firstFrame"]);
    // Of the 4 by 4 matrix just the 2D part is read: m00 to m11 for scale and rotation, m30 and
    // m31 for the shift. The fallbacks form the identity, so a matrix holding only m30 = 50 moves
    // the element 50 to the right and leaves its size alone.
    const Dynamic& m = record["Matrix3D"];
    if (m.isObject()) {
        inst.matrix.a = number(m["m00"], 1);
        inst.matrix.b = number(m["m01"], 0);
        inst.matrix.c = number(m["m10"], 0);
        inst.matrix.d = number(m["m11"], 1);
        inst.matrix.tx = number(m["m30"], 0);
        inst.matrix.ty = number(m["m31"], 0);
    }
    if (record["bitmap"].isObject()) inst.bitmap = readSpriteRef(record["bitmap"]);
    if (record["color"].isObject()) inst.color = AtlasRecords::readColor(record["color"]);
    const Dynamic& filters = record["filters"];
    if (filters.isObject()) {
        const Dynamic& blur = filters["BlurFilter"];
        if (blur.isObject()) {
            inst.hasBlur = true;
            inst.blurX = number(blur["blurX"]);
            inst.blurY = number(blur["blurY"]);
            inst.blurQuality = integer(blur["quality"], 1);
        }
        // Records just that a glow is present; its settings are not read.
        inst.hasGlow = filters["GlowFilter"].isObject();
    }
    return inst;
}

// A sprite placed straight on a timeline: an identity-placed instance of the sprite symbol.
AtlasInstance spriteInstance(const Dynamic& sprite) {
    AtlasInstance inst;
    inst.symbolName = AtlasRecords::SPRITE_SYMBOL;
    inst.symbolType = "graphic";
    inst.loop = "loop";
    inst.firstFrame = 0;
    // The sprite's position travels in the bitmap reference, while the instance matrix keeps its
    // default.
    inst.bitmap = readSpriteRef(sprite);
    return inst;
}
} // namespace

const AtlasKeyframe* AtlasLayer::frameAt(int frame) const {
    // Searches from the last keyframe back, so where two overlap the later one in the list wins.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        // The end is exclusive: index 10 with duration 5 covers frames 10 to 14, and duration 0
        // covers none. The sum is made in long long because two large ints could overflow. A frame
        // in a gap gives null.
        long long start = it->index, end = start + (long long)it->duration;
        if (frame >= start && frame < end) return &*it;
    }
    return nullptr;
}

namespace AtlasRecords {
AtlasSprite readSprite(const Dynamic& record) {
    AtlasSprite s;
    s.name = record["name"].asString();
    s.x = number(record["x"]);
    s.y = number(record["y"]);
    s.w = number(record["w"]);
    s.h = number(record["h"]);
    s.rotated = record["rotated"].asBool(false);
    return s;
}

std::map<std::string, AtlasSprite> readSpriteList(const Dynamic& spritemap) {
    std::map<std::string, AtlasSprite> out;
    const Dynamic& list = spritemap["ATLAS"]["SPRITES"];
    if (!list.isArray()) return out;
    for (size_t i = 0; i < list.size(); i++) {
        const Dynamic& entry = list[int(i)]["SPRITE"];
        if (!entry.isObject()) continue;
        AtlasSprite s = readSprite(entry);
        // emplace keeps the first sprite when a name occurs twice.
        out.emplace(s.name, s);
    }
    return out;
}

FlxColorTransform readColor(const Dynamic& record) {
    FlxColorTransform ct;
    ct.redOffset = number(record["redOffset"]);
    ct.greenOffset = number(record["greenOffset"]);
    ct.blueOffset = number(record["blueOffset"]);
    // Keys are matched exactly, and their capitals are uneven (AlphaOffset, RedMultiplier).
    // Evening them out would make the lookup miss and quietly use the default.
    ct.alphaOffset = number(record["AlphaOffset"]);
    // Multipliers default to 1 and offsets to 0, so an empty record leaves colours unchanged.
    ct.redMultiplier = number(record["RedMultiplier"], 1);
    ct.greenMultiplier = number(record["greenMultiplier"], 1);
    ct.blueMultiplier = number(record["blueMultiplier"], 1);
    ct.alphaMultiplier = number(record["alphaMultiplier"], 1);
    return ct;
}

std::shared_ptr<AtlasSymbolData> readSymbol(const Dynamic& record) {
    auto sym = std::make_shared<AtlasSymbolData>();
    sym->name = record["SYMBOL_name"].asString();
    const Dynamic& timeline = record["TIMELINE"];
    sym->sortedForRender = timeline["sortedForRender"].asBool(false);
    const Dynamic& layers = timeline["LAYERS"];
    if (layers.isArray()) {
        for (size_t li = 0; li < layers.size(); li++) {
            const Dynamic& l = layers[int(li)];
            AtlasLayer layer;
            layer.name = l["Layer_name"].asString();
            const Dynamic& frames = l["Frames"];
            if (frames.isArray()) {
                for (size_t fi = 0; fi < frames.size(); fi++) {
                    const Dynamic& f = frames[int(fi)];
                    AtlasKeyframe key;
                    // Negative values are raised to 0, so keyframes never start before frame 0 or
                    // have a negative length.
                    key.index = std::max(0, integer(f["index"]));
                    key.duration = std::max(0, integer(f["duration"]));
                    key.name = optString(f["name"]);
                    const Dynamic& elements = f["elements"];
                    if (elements.isArray()) {
                        for (size_t ei = 0; ei < elements.size(); ei++) {
                            const Dynamic& e = elements[int(ei)];
                            // An element holding both kinds is read as a symbol instance; one
                            // holding neither is skipped.
                            if (e["SYMBOL_Instance"].isObject())
                                key.elements.push_back(readInstance(e["SYMBOL_Instance"]));
                            else if (e["ATLAS_SPRITE_instance"].isObject())
                                key.elements.push_back(spriteInstance(e["ATLAS_SPRITE_instance"]));
                        }
                    }
                    // Keyframes without elements are kept too, so frameAt can return a blank
                    // stretch of the timeline as a keyframe.
                    layer.frames.push_back(std::move(key));
                }
            }
            sym->layers.push_back(std::move(layer));
        }
    }
    // Exported top layer first; drawn bottom first.
    if (!sym->sortedForRender) {
        // Layers A, B, C become C, B, A. The flag set next records this, so code that checks it
        // does not reverse them again.
        std::reverse(sym->layers.begin(), sym->layers.end());
        sym->sortedForRender = true;
    }
    return sym;
}
} // namespace AtlasRecords
