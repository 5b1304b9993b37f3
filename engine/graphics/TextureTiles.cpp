/*
 * Lays a bitmap out as a grid of textures and cuts quads along the grid lines. of() fixes the
 * column and row counts and the content step per axis; textureRect() and splitQuad() then only
 * read that layout. Content ranges of neighbouring tiles meet without overlap, while the texture
 * ranges overlap by the border pixels, so pieces are cut by content but their coordinates are
 * scaled by texture size.
 */
#include "graphics/TextureTiles.h"

#include <algorithm>
#include <cmath>

namespace {

// Splits one axis into tiles. Size 10 with limit 6 gives step 4 and, rounding up, (10 + 3) / 4 = 3
// tiles with contents 0..4, 4..8 and 8..10. A size of 0 still gets step 1, so the step is never
// zero.
void axis(int size, int limit, int& count, int& step) {
    if (size <= limit) {
        count = 1;
        step = std::max(size, 1);
        return;
    }
    // Two pixels of every tile are the borders shared with its neighbours.
    step = limit - 2;
    count = (size + step - 1) / step;
}

// Widens a tile's content by one pixel on each side, cut off at the bitmap's edges. For size 10
// and step 4 the tiles start at 0, 3 and 7 with lengths 5, 6 and 3; the middle one fills the limit
// of 6 exactly.
void textureSpan(int i, int count, int step, int size, int& start, int& length) {
    if (count == 1) {
        start = 0;
        length = size;
        return;
    }
    start = std::max(0, i * step - 1);
    length = std::min(size, (i + 1) * step + 1) - start;
}

} // namespace

TextureTiles TextureTiles::of(int width, int height, int limit) {
    TextureTiles t;
    // Below 3 the two border pixels would leave a step of zero or less to divide by.
    limit = std::max(limit, 3);
    t.width = std::max(width, 0);
    t.height = std::max(height, 0);
    axis(t.width, limit, t.columns, t.stepX);
    axis(t.height, limit, t.rows, t.stepY);
    return t;
}

void TextureTiles::textureRect(int index, int& x, int& y, int& w, int& h) const {
    textureSpan(index % columns, columns, stepX, width, x, w);
    textureSpan(index / columns, rows, stepY, height, y, h);
}

void TextureTiles::splitQuad(const float pos[8], const float uv[8],
                             const std::function<void(int, const float*, const float*)>& out) const {
    if (width <= 0 || height <= 0) return;
    // Texture pixels of the corners; the quad is affine, so a position follows from (u, v).
    double U[4], V[4];
    for (int i = 0; i < 4; i++) U[i] = double(uv[i * 2]) * width, V[i] = double(uv[i * 2 + 1]) * height;
    const double e1u = U[1] - U[0], e1v = V[1] - V[0], e2u = U[3] - U[0], e2v = V[3] - V[0];
    const double det = e1u * e2v - e1v * e2u;
    // Corners that span no area in the texture give no way back from (u, v) to a position, so
    // nothing is drawn.
    if (std::abs(det) < 1e-12) return;
    // Solves (du, dv) = a * e1 + b * e2 by Cramer's rule, then walks the same a and b along the
    // position edges. Rotated or mirrored quads therefore keep their placement; the position of
    // corner 2 is never read.
    auto place = [&](double u, double v, float* p) {
        const double du = u - U[0], dv = v - V[0];
        const double a = (du * e2v - dv * e2u) / det, b = (e1u * dv - e1v * du) / det;
        p[0] = float(pos[0] + a * (pos[2] - pos[0]) + b * (pos[6] - pos[0]));
        p[1] = float(pos[1] + a * (pos[3] - pos[1]) + b * (pos[7] - pos[1]));
    };
    const double uMin = std::min({U[0], U[1], U[2], U[3]}), uMax = std::max({U[0], U[1], U[2], U[3]});
    const double vMin = std::min({V[0], V[1], V[2], V[3]}), vMax = std::max({V[0], V[1], V[2], V[3]});
    const int c0 = std::clamp(int(std::floor(uMin / stepX)), 0, columns - 1);
    // The ceil less one keeps a quad that ends on a border out of the next tile: with step 4, uMax
    // = 8 gives column 1, not 2. The clamps send coordinates outside the bitmap to the outer
    // tiles.
    const int c1 = std::clamp(int(std::ceil(uMax / stepX)) - 1, 0, columns - 1);
    const int r0 = std::clamp(int(std::floor(vMin / stepY)), 0, rows - 1);
    const int r1 = std::clamp(int(std::ceil(vMax / stepY)) - 1, 0, rows - 1);
    for (int r = r0; r <= r1; r++) {
        for (int c = c0; c <= c1; c++) {
            // The content this tile answers for; the outer tiles take whatever lies beyond the bitmap.
            const double cu0 = c == 0 ? uMin : double(c * stepX),
                         cu1 = c == columns - 1 ? uMax : double((c + 1) * stepX);
            const double cv0 = r == 0 ? vMin : double(r * stepY),
                         cv1 = r == rows - 1 ? vMax : double((r + 1) * stepY);
            const double u0 = std::max(uMin, cu0), u1 = std::min(uMax, cu1);
            const double v0 = std::max(vMin, cv0), v1 = std::min(vMax, cv1);
            if (u1 <= u0 || v1 <= v0) continue;
            const int index = r * columns + c;
            int tx, ty, tw, th;
            textureRect(index, tx, ty, tw, th);
            const double su[4] = {u0, u1, u1, u0}, sv[4] = {v0, v0, v1, v1};
            float p[8], t[8];
            for (int i = 0; i < 4; i++) {
                place(su[i], sv[i], p + i * 2);
                // Measured from the texture's start, border included: in a tile starting at 3 and
                // 6 wide, content pixel 4 becomes 1/6.
                t[i * 2] = float((su[i] - tx) / tw);
                t[i * 2 + 1] = float((sv[i] - ty) / th);
            }
            out(index, p, t);
        }
    }
}
