/*
 * Builds a gradient row band by row band, then optionally wraps the bitmap in a sprite through
 * setPixels. Sizes and chunkSize are raised to at least 1, and an empty colour list gives a fully
 * transparent bitmap.
 */
#include "display/FlxGradient.h"

#include "display/FlxSprite.h"

#include <algorithm>
#include <cmath>

namespace {
uint32_t lerpColor(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // Fractions are cut, not rounded: halfway from 0 to 255 is 127.5 and gives 127.
        out |= uint32_t(std::clamp(std::trunc(ca + (cb - ca) * t), 0.0, 255.0)) << shift;
    }
    return out;
}
} // namespace

Ref<BitmapData> FlxGradient::createGradientBitmapData(int width, int height,
                                                      const std::vector<uint32_t>& colors, int chunkSize,
                                                      int rotation, bool interpolate) {
    width = std::max(1, width);
    height = std::max(1, height);
    auto bmp = make<BitmapData>(width, height, true, 0);
    if (colors.empty()) return bmp;
    chunkSize = std::max(1, chunkSize);
    // Only top-to-bottom gradients are drawn; other rotations are treated as 90.
    (void)rotation;
    for (int y = 0; y < height; y += chunkSize) {
        // The band takes the colour of its top row: height 10 with chunkSize 4 samples rows 0, 4
        // and 8 of 0..9.
        double t = height > 1 ? double(y) / double(height - 1) : 0;
        uint32_t c;
        if (colors.size() == 1) {
            c = colors[0];
        } else if (interpolate) {
            double pos = t * double(colors.size() - 1);
            // At t = 1 with three colours pos is 2; capping i at 1 keeps i + 1 in range and leaves
            // a fraction of 1, the last colour.
            size_t i = std::min(size_t(pos), colors.size() - 2);
            c = lerpColor(colors[i], colors[i + 1], pos - double(i));
        } else {
            // t = 1 would index one past the end, so it is capped.
            size_t i = std::min(size_t(t * double(colors.size())), colors.size() - 1);
            c = colors[i];
        }
        bmp->fillRect({0, double(y), double(width), double(chunkSize)}, c);
    }
    return bmp;
}

Ref<FlxSprite> FlxGradient::createGradientFlxSprite(int width, int height,
                                                    const std::vector<uint32_t>& colors, int chunkSize,
                                                    int rotation, bool interpolate) {
    auto sprite = make<FlxSprite>();
    sprite->setPixels(createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate));
    return sprite;
}
