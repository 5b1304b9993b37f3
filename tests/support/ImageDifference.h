#pragma once
// How far two images of the same size are apart: the largest difference of one colour channel of
// one pixel, over the bitmaps' stored bytes. Golden-image tests allow a small one (GL rounding).

#include "graphics/BitmapData.h"

#include <algorithm>
#include <cstdlib>

inline int maxDifference(const BitmapData& a, const BitmapData& b) {
    int worst = 0;
    for (size_t i = 0; i < std::min(a.byteSize(), b.byteSize()); ++i)
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return worst;
}
