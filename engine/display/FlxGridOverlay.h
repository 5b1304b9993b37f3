#pragma once
// Checkerboards and stripes of two colours (the chart editor's grid).

#include "core/Ref.h"
#include "graphics/BitmapData.h"

#include <cstdint>

class FlxSprite;

class FlxGridOverlay {
public:
    // Cells from (0, 0), edge cells clipped; alternate = checkerboard (color1 where column + row is
    // even), else vertical stripes (color1 on even columns). Width/height −1 = game size. Null when
    // the area is smaller than one cell.
    static Ref<FlxSprite> create(int cellWidth, int cellHeight, int width = -1, int height = -1,
                                 bool alternate = true, uint32_t color1 = 0xFFE7E6E6,
                                 uint32_t color2 = 0xFFD9D5D5);
    static Ref<BitmapData> createGrid(int cellWidth, int cellHeight, int width = -1, int height = -1,
                                      bool alternate = true, uint32_t color1 = 0xFFE7E6E6,
                                      uint32_t color2 = 0xFFD9D5D5);
};
