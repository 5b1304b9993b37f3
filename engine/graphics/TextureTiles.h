#pragma once
// Bitmaps larger than the GPU's texture limit are drawn as several textures (tiles), each within
// the limit. Neighbouring tiles share one pixel row or column on each side, so smoothed sampling at
// a tile border reads the same neighbours one texture would. Pure geometry: the camera cuts quads,
// the renderer uploads the tiles.

#include <functional>

struct TextureTiles {
    int width = 0, height = 0;
    int columns = 1, rows = 1;
    // Content pixels per tile along each axis (the last tile may have fewer).
    int stepX = 0, stepY = 0;

    // The tile layout of a width x height bitmap for a texture side limit (at least 3).
    static TextureTiles of(int width, int height, int limit);
    bool tiled() const { return columns * rows > 1; }
    int count() const { return columns * rows; }
    // The pixels uploaded for tile `index` (row-major): its content plus the shared border.
    void textureRect(int index, int& x, int& y, int& w, int& h) const;

    // Cuts a quad (corners in cycle order with texture coordinates in 0..1 of the whole bitmap) at
    // the tile borders; `out` gets each piece's tile index, corners and coordinates within that tile.
    void splitQuad(const float pos[8], const float uv[8],
                   const std::function<void(int tile, const float pos[8], const float uv[8])>& out) const;
};
