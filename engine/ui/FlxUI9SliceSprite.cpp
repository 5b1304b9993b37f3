#include "ui/FlxUI9SliceSprite.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "ui/FlxUIAssets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

Ref<FlxGraphic> sourceOf(const std::string& key) {
    if (auto kit = FlxUIAssets::get(key)) return kit;
    return FlxGraphic::fromAssetKey(key);
}

// Maps a destination coordinate to the source along one axis: [0, a) and [b, src) keep their size
// at both ends, the middle stretches (nearest pixel).
int mapAxis(int d, int dst, int src, int a, int b) {
    int tail = src - b;
    if (d < a) return std::min(d, src - 1);
    if (d >= dst - tail) return std::clamp(b + (d - (dst - tail)), 0, src - 1);
    int span = dst - a - tail;
    int mid = b - a;
    if (span <= 0 || mid <= 0) return std::clamp(a, 0, src - 1);
    return std::clamp(a + (d - a) * mid / span, 0, src - 1);
}

void sliceInto(const BitmapData& src, BitmapData& dst, int top, int w, int h,
               const FlxUI9SliceSprite::Slice9& s) {
    int x1 = s[0], y1 = s[1], x2 = s[2], y2 = s[3];
    if (x1 < 0) {
        x1 = src.width / 3;
        x2 = src.width - x1;
    }
    if (y1 < 0) {
        y1 = src.height / 3;
        y2 = src.height - y1;
    }
    std::vector<int> columns(w);
    for (int x = 0; x < w; ++x) columns[x] = mapAxis(x, w, src.width, x1, x2);
    const uint8_t* in = src.data();
    uint8_t* out = dst.data();
    for (int y = 0; y < h; ++y) {
        int sy = mapAxis(y, h, src.height, y1, y2);
        const uint8_t* row = in + std::size_t(sy) * src.width * 4;
        uint8_t* target = out + std::size_t(top + y) * dst.width * 4;
        for (int x = 0; x < w; ++x) std::memcpy(target + x * 4, row + columns[x] * 4, 4);
    }
}

} // namespace

Ref<FlxGraphic> FlxUI9SliceSprite::sliced(const std::vector<std::string>& keys, int w, int h, Slice9 s) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    std::string cacheKey = "9slice:";
    for (const auto& k : keys) cacheKey += k + "|";
    cacheKey += std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(s[0]) + "," +
                std::to_string(s[1]) + "," + std::to_string(s[2]) + "," + std::to_string(s[3]);
    if (auto cached = FlxG::bitmap.get(cacheKey)) return cached;
    auto bitmap = make<BitmapData>(w, h * int(keys.size()), true, 0x00000000);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto source = sourceOf(keys[i]);
        if (!source || !source->bitmap || source->width() == 0) continue;
        sliceInto(*source->bitmap, *bitmap, int(i) * h, w, h, s);
    }
    bitmap->markDirty();
    return FlxGraphic::fromBitmapData(bitmap, false, cacheKey);
}

FlxUI9SliceSprite::FlxUI9SliceSprite(double x, double y, const std::string& graphicKey, double w, double h,
                                     Slice9 slice9)
    : FlxSprite(x, y), key(graphicKey), slices(slice9) {
    resize(w, h);
}

void FlxUI9SliceSprite::resize(double w, double h) {
    int iw = std::max(1, int(std::lround(w)));
    int ih = std::max(1, int(std::lround(h)));
    if (auto graphic = sliced({key}, iw, ih, slices)) loadGraphic(graphic);
    width = iw;
    height = ih;
}
