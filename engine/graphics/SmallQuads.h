#pragma once
// Small untinted quads drawn as one triangle each. A software rasteriser spends most of a frame of
// tiny sprites setting up and binning triangles, so a quad of a few pixels is drawn as the triangle
// (p0, p0 + 2·e1, p0 + 2·e2) over it, whose fragments outside the quad (s ≥ 1 or t ≥ 1 along the
// two edges) the shader discards: half the triangles and three vertices instead of four, for a few
// more fragments. Texture coordinates and the edge parameters are affine in the triangle, so every
// pixel inside gets the colour the two-triangle quad gives it.

#include "graphics/DrawList.h"

#include <array>

// One corner of such a triangle: place in the list's space, texture coordinate, alpha, and the
// position (s, t) along the quad's edges, 0..1 inside the quad.
struct SmallQuadVertex {
    float x, y;
    float u, v;
    float alpha;
    float s, t;
};

namespace SmallQuads {

// The default largest window-space extent, in pixels, of a quad drawn as one triangle: past it the
// discarded half costs the rasteriser more than the saved triangle saves.
constexpr double DEFAULT_LIMIT = 8;

// Whether the quad `v` (four corners, in the list's space) is drawn as one triangle under `matrix`
// (list space to window pixels, a, b, c, d, tx, ty): a parallelogram in place and in the texture,
// with one alpha, no wider or taller than `limit` window pixels.
bool fits(const QuadVertex* v, const std::array<double, 6>& matrix, double limit);

// The triangle over the quad `v`, corner 0 first.
void triangle(const QuadVertex* v, SmallQuadVertex out[3]);

} // namespace SmallQuads
