/*
 * Edge, containment and overlap tests that count the left and top edges as inside and the right
 * and bottom as outside, so rectangles that merely touch do not overlap.
 */
#pragma once
// An axis-aligned rectangle: x, y, width, height.

#include <algorithm>

struct FlxRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr FlxRect() = default;
    constexpr FlxRect(double x, double y, double w, double h) : x(x), y(y), width(w), height(h) {}

    FlxRect& set(double nx = 0, double ny = 0, double w = 0, double h = 0) {
        x = nx;
        y = ny;
        width = w;
        height = h;
        return *this;
    }
    double left() const { return x; }
    double right() const { return x + width; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool containsPoint(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // A zero-sized r strictly inside still passes here, although intersection() gives the empty
    // rectangle for it.
    bool overlaps(const FlxRect& r) const {
        return r.x + r.width > x && r.x < x + width && r.y + r.height > y && r.y < y + height;
    }
    FlxRect intersection(const FlxRect& r) const {
        double l = std::max(x, r.x), t = std::max(y, r.y);
        double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
        // Spans 0 to 10 and 10 to 15 give l = 10 and rr = 10, so touching edges return the
        // all-zero rectangle.
        if (rr <= l || b <= t) return {};
        return {l, t, rr - l, b - t};
    }
    bool operator==(const FlxRect& o) const = default;
};
