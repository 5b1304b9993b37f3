#pragma once
// Quads collected for one camera (or the window overlay) during a frame, merged into draw items:
// consecutive quads with equal texture, tint presence, blend, smoothing and shader share one item.

#include "graphics/BlendMode.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class BitmapData;
class FlxShader;

struct QuadVertex {
    float x, y; // in the list's space (camera-local game pixels)
    float u, v; // atlas-relative
    float alpha;
    uint8_t multiplier[4]; // rgba, 255 = 1
    int16_t offset[4];     // rgba in 0..255 units
};

struct DrawItem {
    BitmapData* texture = nullptr;
    FlxShader* shader = nullptr;
    BlendMode blend = BlendMode::NORMAL;
    bool smooth = false;
    bool colored = false;
    // A bitmap over the texture limit is drawn tile by tile: the tile's index, else -1.
    int32_t tile = -1;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

class DrawList {
public:
    std::vector<DrawItem> items;

    // The vertex storage stays allocated across frames; clear() only forgets the contents.
    void clear() {
        count = 0;
        items.clear();
    }
    const QuadVertex* vertexData() const { return storage.get(); }
    size_t vertexCount() const { return count; }
    size_t quadCount() const { return count / 4; }

    // Appends 4 (uninitialised) vertices and returns them for filling; merges with the last item
    // when it can.
    QuadVertex* addQuad(BitmapData* texture, BlendMode blend, bool smooth, bool colored, FlxShader* shader,
                        int32_t tile = -1) {
        if (items.empty() || items.back().texture != texture || items.back().blend != blend ||
            items.back().smooth != smooth || items.back().colored != colored ||
            items.back().shader != shader || items.back().tile != tile) {
            DrawItem item;
            item.texture = texture;
            item.tile = tile;
            item.shader = shader;
            item.blend = blend;
            item.smooth = smooth;
            item.colored = colored;
            item.firstQuad = uint32_t(quadCount());
            items.push_back(item);
        }
        items.back().quadCount++;
        if (count + 4 > capacity) grow();
        QuadVertex* v = storage.get() + count;
        count += 4;
        return v;
    }

private:
    std::unique_ptr<QuadVertex[]> storage;
    size_t count = 0;
    size_t capacity = 0;
    void grow() {
        size_t next = capacity < 1024 ? 1024 : capacity * 2;
        std::unique_ptr<QuadVertex[]> bigger(new QuadVertex[next]);
        if (count) std::memcpy(bigger.get(), storage.get(), count * sizeof(QuadVertex));
        storage = std::move(bigger);
        capacity = next;
    }
};
