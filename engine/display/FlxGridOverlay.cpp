/*
 * Fills a transparent bitmap cell by cell with two colours, and create() hands that bitmap to a
 * new sprite, passing on null when no grid could be made.
 */
#include "display/FlxGridOverlay.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"

Ref<BitmapData> FlxGridOverlay::createGrid(int cw, int ch, int w, int h, bool alternate, uint32_t c1,
                                           uint32_t c2) {
    if (w == -1) w = FlxG::width;
    if (h == -1) h = FlxG::height;
    if (cw <= 0 || ch <= 0 || w < cw || h < ch) return nullptr;
    auto bmp = make<BitmapData>(w, h, true, 0);
    // A cell is drawn as long as its start lies inside: width 100 with 40-pixel cells gives
    // columns at 0, 40 and 80, the last one partial.
    for (int row = 0; row * ch < h; row++)
        for (int col = 0; col * cw < w; col++) {
            bool first = alternate ? (row + col) % 2 == 0 : col % 2 == 0;
            bmp->fillRect({double(col * cw), double(row * ch), double(cw), double(ch)}, first ? c1 : c2);
        }
    return bmp;
}

Ref<FlxSprite> FlxGridOverlay::create(int cw, int ch, int w, int h, bool alternate, uint32_t c1,
                                      uint32_t c2) {
    auto grid = createGrid(cw, ch, w, h, alternate, c1, c2);
    if (!grid) return nullptr;
    auto sprite = make<FlxSprite>();
    sprite->setPixels(grid);
    return sprite;
}
