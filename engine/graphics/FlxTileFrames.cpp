/*
 * Cuts a graphic into a grid of equal frames and stores the set in the graphic, so a later request
 * for the same tile size returns the same set.
 */
#include "graphics/FlxTileFrames.h"

#include "graphics/FlxGraphic.h"

Ref<FlxTileFrames> FlxTileFrames::fromGraphic(const Ref<FlxGraphic>& graphic, int tileWidth, int tileHeight) {
    if (!graphic || !graphic->bitmap || tileWidth <= 0 || tileHeight <= 0) return nullptr;
    // Integer division drops partial tiles: a width of 100 with 32-pixel tiles gives 3 columns and
    // leaves 4 pixels unused.
    int cols = graphic->width() / tileWidth, rows = graphic->height() / tileHeight;
    if (cols <= 0 || rows <= 0) return nullptr;
    std::string key = "tiles:" + std::to_string(tileWidth) + "x" + std::to_string(tileHeight);
    if (auto cached = std::dynamic_pointer_cast<FlxTileFrames>(graphic->findFrames(key))) return cached;
    auto tiles = make<FlxTileFrames>(graphic, FlxFrameCollectionType::TILES);
    tiles->tileWidth = tileWidth;
    tiles->tileHeight = tileHeight;
    tiles->frames.reserve(size_t(cols) * size_t(rows));
    // Row by row, so column c of row r is frame r * cols + c.
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
            tiles->addSpriteSheetFrame(
                {double(c * tileWidth), double(r * tileHeight), double(tileWidth), double(tileHeight)});
    graphic->addFrames(key, tiles);
    return tiles;
}
