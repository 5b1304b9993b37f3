/*
 * Draws the UI kit's small images in code and serves them from the bitmap cache. One table pairs
 * each key with the function that draws it; get() looks in the cache first, then in the table, and
 * caches what it draws. registerAll() only walks the table through get(), so calling it again
 * draws just the images that are gone.
 */
#include "ui/FlxUIAssets.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "ui/GraphicCursorCross.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// The whole bitmap starts in the frame colour and the fill covers the inside: 16 × 16 with a
// border of 1 leaves a 14 × 14 fill.
Ref<BitmapData> framed(int w, int h, uint32_t frame, uint32_t fill, int border = 1) {
    auto b = make<BitmapData>(w, h, true, frame);
    b->fillRect(FlxRect(border, border, w - 2 * border, h - 2 * border), fill);
    return b;
}

Ref<BitmapData> drawBox() {
    return framed(16, 16, 0xFF2B2B2B, 0xFFFFFFFF);
}
Ref<BitmapData> drawInvis() {
    return make<BitmapData>(4, 4, true, 0x00000000);
}
Ref<BitmapData> drawHilight() {
    return framed(4, 4, 0xFF1F4E8A, 0xFF3A6EA5);
}
Ref<BitmapData> drawButton(uint32_t top, uint32_t bottom) {
    auto b = framed(8, 8, 0xFF4A4A4A, top);
    // Rows 1 to 4 keep the top colour; rows 5 and 6 take the bottom one, inside the frame.
    b->fillRect(FlxRect(1, 5, 6, 2), bottom);
    return b;
}
Ref<BitmapData> drawTab(bool selected) {
    auto b = framed(8, 8, 0xFF4A4A4A, selected ? 0xFFF2F2F2 : 0xFFBDBDBD);
    // A selected tab has no bottom edge: it opens into the panel.
    if (selected) b->fillRect(FlxRect(1, 6, 6, 2), 0xFFF2F2F2);
    return b;
}
Ref<BitmapData> drawChrome() {
    return framed(8, 8, 0xFF4A4A4A, 0xFFF2F2F2);
}
Ref<BitmapData> drawCheckBox() {
    return framed(11, 11, 0xFF2B2B2B, 0xFFFFFFFF);
}
Ref<BitmapData> drawCheckMark() {
    auto b = make<BitmapData>(11, 11, true, 0x00000000);
    // A tick: down-right from (2, 5) to (4, 7), then up-right to (8, 3), two pixels thick.
    const int points[][2] = {{2, 5}, {3, 6}, {4, 7}, {5, 6}, {6, 5}, {7, 4}, {8, 3}};
    for (const auto& p : points) b->fillRect(FlxRect(p[0], p[1], 1, 2), 0xFF111111);
    return b;
}
Ref<BitmapData> drawDropdownMark() {
    auto b = make<BitmapData>(20, 20, true, 0x00000000);
    // Each row is 2 px shorter and starts 1 px further right: widths 8, 6, 4 and 2 from x 6, 7, 8
    // and 9, a triangle pointing down around x 10.
    for (int row = 0; row < 4; ++row) b->fillRect(FlxRect(6 + row, 8 + row, 8 - 2 * row, 1), 0xFF222222);
    return b;
}

struct Entry {
    const char* key;
    std::function<Ref<BitmapData>()> draw;
};

const std::vector<Entry>& entries() {
    // Built on the first call and kept, so a new kit image needs only a key and a line here.
    static const std::vector<Entry> list = {
        {FlxUIAssets::IMG_BOX, drawBox},
        {FlxUIAssets::IMG_INVIS, drawInvis},
        {FlxUIAssets::IMG_HILIGHT, drawHilight},
        {FlxUIAssets::IMG_BUTTON, [] { return drawButton(0xFFE6E6E6, 0xFFD2D2D2); }},
        {FlxUIAssets::IMG_BUTTON_OVER, [] { return drawButton(0xFFFFFFFF, 0xFFE8E8E8); }},
        {FlxUIAssets::IMG_BUTTON_DOWN, [] { return drawButton(0xFFB4B4B4, 0xFFC4C4C4); }},
        {FlxUIAssets::IMG_TAB, [] { return drawTab(false); }},
        {FlxUIAssets::IMG_TAB_SELECTED, [] { return drawTab(true); }},
        {FlxUIAssets::IMG_CHROME, drawChrome},
        {FlxUIAssets::IMG_CHECK_BOX, drawCheckBox},
        {FlxUIAssets::IMG_CHECK_MARK, drawCheckMark},
        {FlxUIAssets::IMG_DROPDOWN_MARK, drawDropdownMark},
        {GraphicCursorCross::KEY, GraphicCursorCross::draw},
    };
    return list;
}

} // namespace

Ref<FlxGraphic> FlxUIAssets::get(const std::string& key) {
    if (auto cached = FlxG::bitmap.get(key)) return cached;
    for (const auto& e : entries()) {
        // Compares the text, as `key` is a std::string.
        if (key != e.key) continue;
        auto graphic = FlxGraphic::fromBitmapData(e.draw(), false, key);
        if (graphic) {
            // Keeps the image in the cache through state switches as well as while no sprite uses
            // it.
            graphic->persist = true;
            graphic->destroyOnNoUse = false;
        }
        return graphic;
    }
    return nullptr;
}

void FlxUIAssets::registerAll() {
    for (const auto& e : entries()) get(e.key);
}
