/*
 * Draws an antialiased line by measuring how far each pixel centre lies from the segment. The end
 * points are part of signature(), so moving one causes a redraw at the next draw.
 */
#include "display/FlxShapeLine.h"

#include <algorithm>
#include <cmath>

FlxShapeLine::FlxShapeLine(double x, double y, FlxPoint a, FlxPoint b, LineStyle style)
    : FlxShape(x, y, style, 0), point(a), point2(b) {
    redrawShape();
}

std::vector<double> FlxShapeLine::signature() const {
    auto s = FlxShape::signature();
    s.insert(s.end(), {point.x, point.y, point2.x, point2.y});
    return s;
}

void FlxShapeLine::layout(int& bw, int& bh) {
    double t = std::max(0.0, lineStyle.thickness);
    double dx = std::fabs(point2.x - point.x), dy = std::fabs(point2.y - point.y);
    bw = int(std::ceil(dx + 2 * t));
    bh = int(std::ceil(dy + 2 * t));
    width = dx;
    height = dy;
    offset.set(t, t);
}

void FlxShapeLine::drawShape(BitmapData& bmp) {
    double t = std::max(0.0, lineStyle.thickness);
    double shift = t > 1 ? t : 0;
    // Shifting by the smaller coordinates keeps both ends at non-negative bitmap positions,
    // whichever way the line runs.
    double minX = std::min(point.x, point2.x), minY = std::min(point.y, point2.y);
    double ax = point.x - minX + shift, ay = point.y - minY + shift;
    double bx = point2.x - minX + shift, by = point2.y - minY + shift;
    double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    uint32_t rgb = lineStyle.color & 0xFFFFFF;
    double alpha = ((lineStyle.color >> 24) & 0xFF) / 255.0;
    for (int y = 0; y < bmp.height; y++)
        for (int x = 0; x < bmp.width; x++) {
            double px = x + 0.5, py = y + 0.5;
            // Position of the nearest point along the segment, 0 at a and 1 at b. The clamp rounds
            // the ends, and a zero-length line becomes a dot instead of dividing by zero.
            double k = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0, 1.0) : 0;
            double d = std::hypot(px - (ax + k * vx), py - (ay + k * vy));
            // The edge fades over one pixel: with t = 4, cover is 1 up to d = 1.5, 0.5 at d = 2
            // and 0 from 2.5.
            double cover = std::clamp(t / 2 + 0.5 - d, 0.0, 1.0);
            if (cover > 0) bmp.setPixel32(x, y, (uint32_t(std::lround(cover * alpha * 255)) << 24) | rgb);
        }
}
