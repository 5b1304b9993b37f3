#pragma once
// Vertical colour gradients (top to bottom) as bitmaps or sprites.

#include "core/Ref.h"
#include "graphics/BitmapData.h"

#include <cstdint>
#include <vector>

class FlxSprite;

class FlxGradient {
public:
    // Colours spread evenly from the top row to the bottom row, interpolated per channel (alpha
    // included), in bands of chunkSize rows; without interpolation each colour takes an equal band.
    static Ref<BitmapData> createGradientBitmapData(int width, int height,
                                                    const std::vector<uint32_t>& colors, int chunkSize = 1,
                                                    int rotation = 90, bool interpolate = true);
    static Ref<FlxSprite> createGradientFlxSprite(int width, int height, const std::vector<uint32_t>& colors,
                                                  int chunkSize = 1, int rotation = 90,
                                                  bool interpolate = true);
};
