#pragma once
// A straight-alpha RGBA drawing surface for the generated art: filled shapes drawn over each other,
// 2×2 supersampled at the edges so outlines are not jagged. Colours are 0xAARRGGBB.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Vec2 {
    double x = 0;
    double y = 0;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, std::uint32_t fill = 0);

    int width() const { return w; }
    int height() const { return h; }

    void clear(std::uint32_t argb);
    void fillRect(double x, double y, double width, double height, std::uint32_t argb);
    void fillEllipse(double cx, double cy, double rx, double ry, std::uint32_t argb);
    void fillCircle(double cx, double cy, double r, std::uint32_t argb) { fillEllipse(cx, cy, r, r, argb); }
    // Non-zero winding is not needed for the shapes drawn here: even-odd rule.
    void fillPolygon(const std::vector<Vec2>& points, std::uint32_t argb);
    // A thick segment with round ends.
    void line(Vec2 a, Vec2 b, double thickness, std::uint32_t argb);
    // A vertical blend from `top` to `bottom` over the rectangle.
    void gradientRect(double x, double y, double width, double height, std::uint32_t top,
                      std::uint32_t bottom);
    // Blends an 8-bit coverage mask (row-major, maskW × maskH) in one colour at (x, y).
    void coverage(const std::vector<std::uint8_t>& mask, int maskW, int maskH, int x, int y,
                  std::uint32_t argb);
    // Draws another canvas over this one at an integer offset.
    void draw(const Canvas& other, int x, int y);
    // Multiplies the colour channels of every pixel (alpha kept): darkened or tinted copies of poses.
    void tint(double r, double g, double b);

    std::uint32_t pixel(int x, int y) const;
    // PNG bytes through the engine's encoder.
    std::vector<std::uint8_t> png() const;

private:
    void blend(int x, int y, std::uint32_t argb, double cover);
    template <typename Inside>
    void fillShape(double x0, double y0, double x1, double y1, std::uint32_t argb, Inside inside);

    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
};

// Colour helpers.
std::uint32_t argbOf(int r, int g, int b, int a = 255);
std::uint32_t withAlpha(std::uint32_t argb, int a);
std::uint32_t shade(std::uint32_t argb, double factor);
