/*
 * Nine-slices an image in two separate ways. sliced() bakes the result pixel by pixel into a
 * cached bitmap, with one band per key, for callers that need frames. The sprite itself instead
 * cuts its source into at most nine small graphics in resize(), and draw() places them, scaled, at
 * the panel's current position. Both ways find images through sourceOf() and settle the corner
 * points through resolved().
 */
#include "ui/FlxUI9SliceSprite.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "ui/FlxUIAssets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

Ref<FlxGraphic> sourceOf(const std::string& key) {
    // Kit images come first; other keys are loaded as assets.
    if (auto kit = FlxUIAssets::get(key)) return kit;
    return FlxGraphic::fromAssetKey(key);
}

// Maps a destination coordinate to the source along one axis: [0, a) and [b, src) keep their size
// at both ends, the middle stretches (nearest pixel).
int mapAxis(int d, int dst, int src, int a, int b) {
    // With dst 80, src 8, a 2 and b 6, the tail is 2: d 1 gives 1, d 79 gives 6 + (79 - 78) = 7,
    // and d 40 gives 2 + 38 * 4 / 76 = 4.
    int tail = src - b;
    if (d < a) return std::min(d, src - 1);
    // When dst is shorter than both ends, the leading end has already taken its pixels and the
    // tail keeps only its last ones: dst 3 with ends of 2 and 2 out of 8 shows source pixels 0, 1
    // and 7.
    if (d >= dst - tail) return std::clamp(b + (d - (dst - tail)), 0, src - 1);
    int span = dst - a - tail;
    int mid = b - a;
    if (span <= 0 || mid <= 0) return std::clamp(a, 0, src - 1);
    return std::clamp(a + (d - a) * mid / span, 0, src - 1);
}

// The slice's corner points in a source of w × h (-1s: thirds).
FlxUI9SliceSprite::Slice9 resolved(FlxUI9SliceSprite::Slice9 s, int w, int h) {
    // Each axis is settled by its first value alone: a negative x1 replaces x2 too. A width of 16
    // gives 5 and 11.
    if (s[0] < 0) s[0] = w / 3, s[2] = w - w / 3;
    if (s[1] < 0) s[1] = h / 3, s[3] = h - h / 3;
    s[0] = std::clamp(s[0], 0, w);
    // The lower bound is the first corner, already clamped, so the corners can't cross and no
    // piece gets a negative size.
    s[2] = std::clamp(s[2], s[0], w);
    s[1] = std::clamp(s[1], 0, h);
    s[3] = std::clamp(s[3], s[1], h);
    return s;
}

// Fills the w × h band of dst that starts at row `top`; dst must be at least w wide and top + h
// tall. The column map is the same for every row, so it is worked out once.
void sliceInto(const BitmapData& src, BitmapData& dst, int top, int w, int h,
               const FlxUI9SliceSprite::Slice9& s) {
    auto r = resolved(s, src.width, src.height);
    int x1 = r[0], y1 = r[1], x2 = r[2], y2 = r[3];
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
    // The key holds the slices as given, before -1s are resolved, and the order of the images,
    // since that order decides the frames.
    std::string cacheKey = "9slice:";
    for (const auto& k : keys) cacheKey += k + "|";
    cacheKey += std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(s[0]) + "," +
                std::to_string(s[1]) + "," + std::to_string(s[2]) + "," + std::to_string(s[3]);
    if (auto cached = FlxG::bitmap.get(cacheKey)) return cached;
    auto bitmap = make<BitmapData>(w, h * int(keys.size()), true, 0x00000000);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto source = sourceOf(keys[i]);
        // A missing image leaves its band transparent, so the bands after it keep their frame
        // numbers.
        if (!source || !source->bitmap || source->width() == 0) continue;
        sliceInto(*source->bitmap, *bitmap, int(i) * h, w, h, s);
    }
    bitmap->markDirty();
    auto graphic = FlxGraphic::fromBitmapData(bitmap, false, cacheKey);
    // Kept while unused, so the next widget of that size finds it; a state switch clears it.
    if (graphic) graphic->destroyOnNoUse = false;
    return graphic;
}

FlxUI9SliceSprite::FlxUI9SliceSprite(double x, double y, const std::string& graphicKey, double w, double h,
                                     Slice9 slice9)
    : FlxSprite(x, y), key(graphicKey), slices(slice9) {
    resize(w, h);
}

// Rebuilds all the pieces for the new size. The size is set before the source is looked up, so a
// panel without an image still has its width and height.
void FlxUI9SliceSprite::resize(double w, double h) {
    double iw = std::max(1.0, std::round(w));
    double ih = std::max(1.0, std::round(h));
    width = iw;
    height = ih;
    for (auto& p : pieces) p->destroy();
    pieces.clear();
    pieceOffsets.clear();
    auto source = sourceOf(key);
    if (!source || !source->bitmap || source->width() == 0) return;
    int sw = source->width(), sh = source->height();
    auto s = resolved(slices, sw, sh);
    const int srcX[4] = {0, s[0], s[2], sw};
    const int srcY[4] = {0, s[1], s[3], sh};
    // Ends keep their size (shrunk evenly when the panel is smaller than both ends).
    auto lengths = [](double total, int a, int b) {
        // Ends of 1 and 2 in a total of 120 give 1, 117 and 2. In a total of 2 they shrink by 2/3
        // to about 0.67 and 1.33, and the middle is 0, which the loop below skips.
        double ends = a + b;
        double k = ends > total ? total / ends : 1.0;
        return std::array<double, 3>{a * k, std::max(0.0, total - ends), b * k};
    };
    auto cols = lengths(iw, srcX[1], sw - srcX[2]);
    auto rows = lengths(ih, srcY[1], sh - srcY[2]);
    double dy = 0;
    for (int r = 0; r < 3; ++r) {
        double dx = 0;
        for (int c = 0; c < 3; ++c) {
            int pw = srcX[c + 1] - srcX[c], ph = srcY[r + 1] - srcY[r];
            if (pw > 0 && ph > 0 && cols[c] > 0 && rows[r] > 0) {
                // The key names the source area but not the panel's size, so panels of any size
                // share the same cut-outs.
                std::string pieceKey = "9piece:" + key + ":" + std::to_string(srcX[c]) + "," +
                                       std::to_string(srcY[r]) + "," + std::to_string(pw) + "," +
                                       std::to_string(ph);
                auto graphic = FlxG::bitmap.get(pieceKey);
                if (!graphic) {
                    auto bitmap = make<BitmapData>(pw, ph, true, 0);
                    bitmap->copyPixels(*source->bitmap, FlxRect(srcX[c], srcY[r], pw, ph), FlxPoint(0, 0));
                    graphic = FlxGraphic::fromBitmapData(bitmap, false, pieceKey);
                    if (graphic) graphic->destroyOnNoUse = false;
                }
                auto piece = make<FlxSprite>();
                piece->loadGraphic(graphic);
                // Scaling from the top left corner keeps the piece's start at its offset.
                piece->origin.set(0, 0);
                piece->scale.set(cols[c] / pw, rows[r] / ph);
                pieces.push_back(piece);
                pieceOffsets.emplace_back(dx, dy);
            }
            dx += cols[c];
        }
        dy += rows[r];
    }
}

void FlxUI9SliceSprite::draw() {
    if (destroyed || !visible || alpha <= 0) return;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The pieces belong to no group, so they take the panel's position, cameras and tint here
        // before each draw.
        auto& p = pieces[i];
        p->x = x + pieceOffsets[i].x;
        p->y = y + pieceOffsets[i].y;
        p->scrollFactor = scrollFactor;
        p->cameras = cameras;
        p->alpha = alpha;
        p->color = color;
        p->draw();
    }
}

void FlxUI9SliceSprite::destroy() {
    for (auto& p : pieces) p->destroy();
    pieces.clear();
    FlxSprite::destroy();
}
