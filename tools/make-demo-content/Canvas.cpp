/*
 * Rasterises simple shapes into a buffer of straight-alpha RGBA bytes. The shape methods hand
 * fillShape() a bounding box and an inside test; it counts samples per pixel and passes the
 * covered share to blend(). Masks and other canvases go straight to blend(), which also does the
 * clipping, so drawing partly or wholly off the canvas is allowed. Later shapes cover earlier
 * ones, which makes the order of calls part of the picture.
 */
#include "Canvas.h"

#include "graphics/BitmapData.h"

#include <algorithm>
#include <cmath>

std::uint32_t argbOf(int r, int g, int b, int a) {
    auto c = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Keeps the low 8 bits of the alpha, unlike argbOf(), which clamps: 256 gives 0 here, so callers
// stay within 0 to 255.
std::uint32_t withAlpha(std::uint32_t argb, int a) {
    return (argb & 0xFFFFFFu) | (std::uint32_t(a & 255) << 24);
}

// Alpha is kept. Factors above 1 brighten and stop at 255; 0xFF804020 at 0.5 gives 0xFF402010.
std::uint32_t shade(std::uint32_t argb, double factor) {
    int r = int(((argb >> 16) & 255) * factor), g = int(((argb >> 8) & 255) * factor),
        b = int((argb & 255) * factor);
    return argbOf(r, g, b, int(argb >> 24));
}

Canvas::Canvas(int width, int height, std::uint32_t fill)
    : w(width), h(height), rgba(size_t(width) * height * 4) {
    clear(fill);
}

void Canvas::clear(std::uint32_t argb) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = std::uint8_t(argb >> 16);
        rgba[i + 1] = std::uint8_t(argb >> 8);
        rgba[i + 2] = std::uint8_t(argb);
        rgba[i + 3] = std::uint8_t(argb >> 24);
    }
}

// Source-over for colours that are not premultiplied: the mixed colour is divided by the resulting
// alpha. Opaque black at cover 0.5 over opaque white gives 127.5, rounded to 128, and alpha stays
// 255.
void Canvas::blend(int x, int y, std::uint32_t argb, double cover) {
    if (x < 0 || y < 0 || x >= w || y >= h || cover <= 0) return;
    std::uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    double sa = ((argb >> 24) & 255) / 255.0 * std::min(cover, 1.0);
    double da = p[3] / 255.0;
    double oa = sa + da * (1 - sa);
    // Source and target are both fully transparent; going on would divide by zero.
    if (oa <= 0) return;
    double src[3] = {double((argb >> 16) & 255), double((argb >> 8) & 255), double(argb & 255)};
    for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::lround((src[c] * sa + p[c] * da * (1 - sa)) / oa));
    p[3] = std::uint8_t(std::lround(oa * 255));
}

// Tests four points per pixel, at 0.25 and 0.75 in each direction, so the cover is 0, 0.25, 0.5,
// 0.75 or 1. The box just limits the work and may be too large; one that is too small cuts the
// shape off.
template <typename Inside>
void Canvas::fillShape(double x0, double y0, double x1, double y1, std::uint32_t argb, Inside inside) {
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(w - 1, int(std::ceil(x1))), iy1 = std::min(h - 1, int(std::ceil(y1)));
    static constexpr double SUB[2] = {0.25, 0.75};
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (double sy : SUB)
                for (double sx : SUB) hits += inside(x + sx, y + sy) ? 1 : 0;
            if (hits) blend(x, y, argb, hits / 4.0);
        }
}

// The right and bottom edges are exclusive, so touching rectangles do not claim the same sample.
// From x 0 with width 10.5, the column at 10 gets half cover.
void Canvas::fillRect(double x, double y, double width, double height, std::uint32_t argb) {
    fillShape(x, y, x + width, y + height, argb,
              [&](double px, double py) { return px >= x && px < x + width && py >= y && py < y + height; });
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, std::uint32_t argb) {
    if (rx <= 0 || ry <= 0) return;
    fillShape(cx - rx, cy - ry, cx + rx, cy + ry, argb, [&](double px, double py) {
        double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

void Canvas::fillPolygon(const std::vector<Vec2>& points, std::uint32_t argb) {
    if (points.size() < 3) return;
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    fillShape(x0, y0, x1, y1, argb, [&](double px, double py) {
        bool in = false;
        // j trails i by one and starts at the last point, which closes the outline without
        // repeating the first point.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 &a = points[i], &b = points[j];
            // Counts the edges crossed to the right of the sample. The first test also rules out
            // horizontal edges, which keeps the division away from zero.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

void Canvas::line(Vec2 a, Vec2 b, double thickness, std::uint32_t argb) {
    double r = thickness / 2;
    fillShape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
              argb, [&](double px, double py) {
                  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
                  // Position of the nearest point on the segment. Clamping it to the ends gives
                  // the round caps, and a segment of length zero becomes a disc.
                  double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0;
                  double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
                  return ex * ex + ey * ey <= r * r;
              });
}

void Canvas::gradientRect(double x, double y, double width, double height, std::uint32_t top,
                          std::uint32_t bottom) {
    for (int row = 0; row < int(height); ++row) {
        // Reaches 1 on the last row for whole heights: four rows give 0, 1/3, 2/3 and 1. A height
        // of 1 uses the top colour.
        double t = height > 1 ? row / (height - 1) : 0;
        auto mix = [&](int shift) {
            return int(((top >> shift) & 255) * (1 - t) + ((bottom >> shift) & 255) * t + 0.5);
        };
        fillRect(x, y + row, width, 1, argbOf(mix(16), mix(8), mix(0), mix(24)));
    }
}

void Canvas::coverage(const std::vector<std::uint8_t>& mask, int maskW, int maskH, int x, int y,
                      std::uint32_t argb) {
    for (int my = 0; my < maskH; ++my)
        for (int mx = 0; mx < maskW; ++mx) {
            std::uint8_t c = mask[size_t(my) * maskW + mx];
            if (c) blend(x + mx, y + my, argb, c / 255.0);
        }
}

void Canvas::draw(const Canvas& other, int x, int y) {
    for (int oy = 0; oy < other.h; ++oy)
        for (int ox = 0; ox < other.w; ++ox) {
            std::uint32_t p = other.pixel(ox, oy);
            if (p >> 24) blend(x + ox, y + oy, p, 1.0);
        }
}

void Canvas::tint(double r, double g, double b) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = std::uint8_t(std::clamp(rgba[i] * r, 0.0, 255.0));
        rgba[i + 1] = std::uint8_t(std::clamp(rgba[i + 1] * g, 0.0, 255.0));
        rgba[i + 2] = std::uint8_t(std::clamp(rgba[i + 2] * b, 0.0, 255.0));
    }
}

// Reading outside the canvas gives transparent black rather than an error.
std::uint32_t Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const std::uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    return argbOf(p[0], p[1], p[2], p[3]);
}

// An empty result means that no bitmap could be made.
std::vector<std::uint8_t> Canvas::png() const {
    auto bitmap = BitmapData::fromRGBA(w, h, rgba.data());
    return bitmap ? bitmap->encodePng() : std::vector<std::uint8_t>{};
}
