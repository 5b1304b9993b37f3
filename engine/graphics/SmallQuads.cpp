/*
 * Tests whether a quad can be drawn as one double-size triangle and builds that triangle's three
 * vertices. triangle() reads only corners 0, 1 and 3 and corner 0's alpha, so it suits just the
 * quads fits() accepts, where corner 2 and the other alphas follow from those. Neither function
 * keeps any state.
 */
#include "graphics/SmallQuads.h"

#include <algorithm>
#include <cmath>

namespace SmallQuads {

namespace {

// Corner 2 is corner 1 plus corner 3 less corner 0, up to the rounding of the corners' floats.
bool closeTo(float a, float b, float scale) {
    return std::fabs(a - b) <= 1e-5f * (1.0f + scale);
}

} // namespace

bool fits(const QuadVertex* v, const std::array<double, 6>& m, double limit) {
    if (limit <= 0) return false;
    const double e1x = double(v[1].x) - v[0].x, e1y = double(v[1].y) - v[0].y;
    const double e2x = double(v[3].x) - v[0].x, e2y = double(v[3].y) - v[0].y;
    // The window-space extent of the parallelogram: the two edges' spans added per axis.
    const double width = std::fabs(m[0] * e1x + m[2] * e1y) + std::fabs(m[0] * e2x + m[2] * e2y);
    const double height = std::fabs(m[1] * e1x + m[3] * e1y) + std::fabs(m[1] * e2x + m[3] * e2y);
    // Written as a negated "within" test so that a NaN extent, which fails every comparison, also
    // rejects the quad.
    if (!(width <= limit && height <= limit)) return false;
    const float span = float(std::max({std::fabs(double(v[0].x)), std::fabs(double(v[0].y)),
                                       std::fabs(e1x) + std::fabs(e2x), std::fabs(e1y) + std::fabs(e2y)}));
    if (!closeTo(v[2].x, v[1].x + v[3].x - v[0].x, span) || !closeTo(v[2].y, v[1].y + v[3].y - v[0].y, span))
        return false;
    if (!closeTo(v[2].u, v[1].u + v[3].u - v[0].u, 1) || !closeTo(v[2].v, v[1].v + v[3].v - v[0].v, 1))
        return false;
    return v[1].alpha == v[0].alpha && v[2].alpha == v[0].alpha && v[3].alpha == v[0].alpha;
}

void triangle(const QuadVertex* v, SmallQuadVertex out[3]) {
    const QuadVertex& o = v[0];
    out[0] = {o.x, o.y, o.u, o.v, o.alpha, 0, 0};
    // Doubling an edge puts the quad's own corner at its midpoint: with o.x = 10 and v[1].x = 14
    // the vertex lies at 18 with s = 2, so s is 1 at x = 14.
    out[1] = {2 * v[1].x - o.x, 2 * v[1].y - o.y, 2 * v[1].u - o.u, 2 * v[1].v - o.v, o.alpha, 2, 0};
    out[2] = {2 * v[3].x - o.x, 2 * v[3].y - o.y, 2 * v[3].u - o.u, 2 * v[3].v - o.v, o.alpha, 0, 2};
}

} // namespace SmallQuads
