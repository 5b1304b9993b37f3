/*
 * Builds and applies 2D affine transforms. The chaining methods change the matrix in place and
 * append their step after what it already does, so order matters: translate(10, 0) then scale(2,
 * 2) sends x = 1 to 22, while the reverse order gives 12.
 */
#pragma once
// A 2D affine transform: (x, y) -> (a·x + c·y + tx, b·x + d·y + ty).

#include <cmath>

struct FlxMatrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    FlxMatrix& identity() {
        *this = FlxMatrix{};
        return *this;
    }
    FlxMatrix& translate(double dx, double dy) {
        tx += dx;
        ty += dy;
        return *this;
    }
    FlxMatrix& scale(double sx, double sy) {
        a *= sx;
        c *= sx;
        tx *= sx;
        b *= sy;
        d *= sy;
        ty *= sy;
        return *this;
    }
    // Clockwise in screen space (y down), radians.
    FlxMatrix& rotate(double radians) {
        // The new values go to temporaries because each pair needs both old numbers.
        double cs = std::cos(radians), sn = std::sin(radians);
        double na = a * cs - b * sn, nb = a * sn + b * cs;
        double nc = c * cs - d * sn, nd = c * sn + d * cs;
        double ntx = tx * cs - ty * sn, nty = tx * sn + ty * cs;
        a = na, b = nb, c = nc, d = nd, tx = ntx, ty = nty;
        return *this;
    }
    // this = this then m.
    FlxMatrix& concat(const FlxMatrix& m) {
        // Working in a copy keeps m readable even when it is this same matrix.
        FlxMatrix r;
        r.a = a * m.a + b * m.c;
        r.b = a * m.b + b * m.d;
        r.c = c * m.a + d * m.c;
        r.d = c * m.b + d * m.d;
        r.tx = tx * m.a + ty * m.c + m.tx;
        r.ty = tx * m.b + ty * m.d + m.ty;
        *this = r;
        return *this;
    }
    bool invert() {
        double det = a * d - b * c;
        // A singular matrix is left unchanged.
        if (det == 0) return false;
        FlxMatrix r;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        // The inverse offset uses the inverted linear part: scale 2 with tx 10 gives 0.5 and -5.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        *this = r;
        return true;
    }
    double transformX(double x, double y) const { return a * x + c * y + tx; }
    double transformY(double x, double y) const { return b * x + d * y + ty; }
};
