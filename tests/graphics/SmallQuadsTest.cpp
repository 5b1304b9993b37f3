#include "graphics/SmallQuads.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A w × h quad at (x, y) turned by `degrees` about its corner 0, over the texture rectangle
// (0.25, 0.5)–(0.5, 0.75), corners in the order sprites write them.
std::array<QuadVertex, 4> quad(float x, float y, float w, float h, double degrees = 0, float alpha = 1) {
    const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    const float lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h}, u[4] = {0.25f, 0.5f, 0.5f, 0.25f},
                v[4] = {0.5f, 0.5f, 0.75f, 0.75f};
    std::array<QuadVertex, 4> q{};
    for (int i = 0; i < 4; i++) {
        q[i].x = float(x + lx[i] * c - ly[i] * s);
        q[i].y = float(y + lx[i] * s + ly[i] * c);
        q[i].u = u[i];
        q[i].v = v[i];
        q[i].alpha = alpha;
    }
    return q;
}

const std::array<double, 6> IDENTITY{1, 0, 0, 1, 0, 0};

} // namespace

TEST(SmallQuads, WhichQuadsAreDrawnAsOneTriangle) {
    auto bent = quad(10, 10, 4, 4);
    bent[2].x += 0.5f; // no longer a parallelogram
    auto otherTexture = quad(10, 10, 4, 4);
    otherTexture[2].u = 0.4f;
    auto fading = quad(10, 10, 4, 4);
    fading[3].alpha = 0.5f;
    struct Case {
        const char* what;
        std::array<QuadVertex, 4> q;
        std::array<double, 6> matrix;
        double limit;
        bool fits;
    } cases[] = {
        {"a small unturned quad", quad(10, 10, 4, 3), IDENTITY, 8, true},
        {"a small turned quad far from the origin", quad(1270, 710, 2, 2, 37), IDENTITY, 8, true},
        {"exactly the limit wide", quad(0, 0, 8, 2), IDENTITY, 8, true},
        {"wider than the limit", quad(0, 0, 8.5f, 2), IDENTITY, 8, false},
        {"turned, its extent past the limit", quad(0, 0, 6, 6, 45), IDENTITY, 8, false},
        {"small, but zoomed past the limit", quad(0, 0, 4, 4), {2.5, 0, 0, 2.5, 0, 0}, 8, false},
        {"large, but shrunk under it", quad(0, 0, 30, 30), {0.25, 0, 0, 0.25, 5, 5}, 8, true},
        {"not a parallelogram", bent, IDENTITY, 8, false},
        {"not one in the texture", otherTexture, IDENTITY, 8, false},
        {"alpha changing across it", fading, IDENTITY, 8, false},
        {"any quad, the limit off", quad(0, 0, 1, 1), IDENTITY, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SmallQuads::fits(c.q.data(), c.matrix, c.limit), c.fits) << c.what;
}

TEST(SmallQuads, TheTriangleCoversTheQuadWithItsEdgesAtOne) {
    const auto q = quad(5, 7, 3, 2, 30, 0.75f);
    SmallQuadVertex t[3];
    SmallQuads::triangle(q.data(), t);
    // Corner 0, then twice along each edge; place and texture stretch together.
    EXPECT_FLOAT_EQ(t[0].x, q[0].x);
    EXPECT_FLOAT_EQ(t[1].x, 2 * q[1].x - q[0].x);
    EXPECT_FLOAT_EQ(t[1].y, 2 * q[1].y - q[0].y);
    EXPECT_FLOAT_EQ(t[2].x, 2 * q[3].x - q[0].x);
    EXPECT_FLOAT_EQ(t[1].u, 0.75f);
    EXPECT_FLOAT_EQ(t[2].v, 1.0f);
    for (const auto& v : t) EXPECT_FLOAT_EQ(v.alpha, 0.75f);
    EXPECT_EQ((std::array<float, 6>{t[0].s, t[0].t, t[1].s, t[1].t, t[2].s, t[2].t}),
              (std::array<float, 6>{0, 0, 2, 0, 0, 2}));
    // Halfway along both edges the triangle's interpolation gives the quad's centre and the centre
    // of its texture rectangle (the weights of the corners there are 1/2, 1/4, 1/4).
    const float cx = 0.5f * t[0].x + 0.25f * t[1].x + 0.25f * t[2].x;
    const float cu = 0.5f * t[0].u + 0.25f * t[1].u + 0.25f * t[2].u;
    EXPECT_NEAR(cx, (q[0].x + q[2].x) / 2, 1e-5);
    EXPECT_NEAR(cu, 0.375f, 1e-6);
}
