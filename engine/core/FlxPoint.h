/*
 * Pairs two doubles with in-place methods that change the point and return it for chaining, and
 * operators that leave both operands alone and return a new one.
 */
#pragma once
// A 2D point or vector. A plain value: copying it copies the numbers.

#include <cmath>

struct FlxPoint {
    double x = 0;
    double y = 0;

    constexpr FlxPoint() = default;
    constexpr FlxPoint(double x, double y) : x(x), y(y) {}

    // Called without arguments it zeroes the point; with one, y becomes 0.
    FlxPoint& set(double nx = 0, double ny = 0) {
        x = nx;
        y = ny;
        return *this;
    }
    FlxPoint& add(double dx, double dy) {
        x += dx;
        y += dy;
        return *this;
    }
    FlxPoint& subtract(double dx, double dy) {
        x -= dx;
        y -= dy;
        return *this;
    }
    FlxPoint& scale(double k) {
        x *= k;
        y *= k;
        return *this;
    }
    FlxPoint& copyFrom(const FlxPoint& p) { return set(p.x, p.y); }
    double distanceTo(const FlxPoint& p) const { return std::hypot(p.x - x, p.y - y); }

    FlxPoint operator+(const FlxPoint& o) const { return {x + o.x, y + o.y}; }
    FlxPoint operator-(const FlxPoint& o) const { return {x - o.x, y - o.y}; }
    FlxPoint operator*(double k) const { return {x * k, y * k}; }
    // Compares exactly, with no tolerance: an x of 0.1 + 0.2 does not equal 0.3.
    bool operator==(const FlxPoint& o) const = default;
};
