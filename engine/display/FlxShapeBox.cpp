/*
 * Rasterises a filled, outlined rectangle by exact pixel coverage, so fractional sizes get soft
 * edges. The base class calls layout() and drawShape() on a redraw, and compares signature() to
 * decide when one is due.
 */
#include "display/FlxShapeBox.h"

#include <algorithm>
#include <cmath>

namespace {

// Area of pixel (px, py) covered by an axis-aligned rectangle.
double coverage(int px, int py, double x0, double y0, double x1, double y1) {
    double w = std::min(px + 1.0, x1) - std::max(double(px), x0);
    double h = std::min(py + 1.0, y1) - std::max(double(py), y0);
    // Both sides are tested because two negative overlaps would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

void blendOver(BitmapData& bmp, int x, int y, uint32_t color, double cover) {
    if (cover <= 0) return;
    double a = ((color >> 24) & 0xFF) / 255.0 * std::min(cover, 1.0);
    uint8_t src[4];
    argbToPremultiplied((uint32_t(std::lround(a * 255)) << 24) | (color & 0xFFFFFF), src);
    uint8_t* d = bmp.data() + (size_t(y) * bmp.width + x) * 4;
    // Source-over on premultiplied bytes; adding 127 before dividing by 255 rounds to nearest.
    unsigned ia = 255 - src[3];
    for (int i = 0; i < 4; i++) d[i] = uint8_t(std::min(255u, unsigned(src[i]) + (d[i] * ia + 127) / 255));
}

} // namespace

FlxShapeBox::FlxShapeBox(double x, double y, double w, double h, LineStyle style, uint32_t fill)
    : FlxShape(x, y, style, fill), shapeWidth(w), shapeHeight(h) {
    // Called here and not in the base constructor, where layout() and drawShape() are still pure
    // virtual.
    redrawShape();
}

std::vector<double> FlxShapeBox::signature() const {
    auto s = FlxShape::signature();
    s.push_back(shapeWidth);
    s.push_back(shapeHeight);
    return s;
}

void FlxShapeBox::layout(int& bw, int& bh) {
    double t = std::max(0.0, lineStyle.thickness);
    bw = int(std::ceil(shapeWidth + 2 * t));
    bh = int(std::ceil(shapeHeight + 2 * t));
    width = shapeWidth;
    height = shapeHeight;
    // The fill starts t / 2 into the bitmap, so this offset puts its edge on x, y.
    offset.set(t / 2, t / 2);
}

void FlxShapeBox::drawShape(BitmapData& bmp) {
    double t = std::max(0.0, lineStyle.thickness);
    double h2 = t / 2;
    for (int y = 0; y < bmp.height; y++)
        for (int x = 0; x < bmp.width; x++) {
            blendOver(bmp, x, y, fillColor, coverage(x, y, h2, h2, h2 + shapeWidth, h2 + shapeHeight));
            if (t <= 0) continue;
            double outer = coverage(x, y, 0, 0, shapeWidth + t, shapeHeight + t);
            // Width 10 and t = 2 give outer 0..12 and inner 2..10, a ring 2 wide. A thickness
            // above the size leaves inner empty and the ring solid.
            double inner = coverage(x, y, t, t, shapeWidth, shapeHeight);
            blendOver(bmp, x, y, lineStyle.color, outer - inner);
        }
    bmp.markDirty();
}
