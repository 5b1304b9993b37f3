/*
 * Maps points of the untrimmed source picture to positions in the stored image, undoing trim and
 * quarter turns, and caches the corner texture coordinates built from them.
 */
#include "graphics/FlxFrame.h"

FlxPoint FlxFrame::sourceToImage(double sx, double sy) const {
    double lx = sx - offset.x, ly = sy - offset.y;
    switch (angle) {
    case FlxFrameAngle::ANGLE_90:
        // Stored turned clockwise: stored (u, v) shows source (v, W − u).
        return {frame.x + frame.width - ly, frame.y + lx};
    // With frame (10, 20, 30, 50) and no offset, source (0, 0) lands on (10, 70), the stored
    // bottom-left.
    case FlxFrameAngle::ANGLE_NEG_90:
        return {frame.x + ly, frame.y + frame.height - lx};
    default:
        return {frame.x + lx, frame.y + ly};
    }
}

const float* FlxFrame::cornerUVs(int tw, int th) const {
    // The cache is keyed on texture size alone, so later changes to the frame's fields go
    // unnoticed.
    if (tw != uvWidth || th != uvHeight) {
        const double x0 = offset.x, y0 = offset.y, x1 = x0 + contentWidth(), y1 = y0 + contentHeight();
        const double sx[4] = {x0, x1, x1, x0}, sy[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; i++) {
            FlxPoint img = sourceToImage(sx[i], sy[i]);
            uvCache[i * 2] = float(img.x / tw);
            uvCache[i * 2 + 1] = float(img.y / th);
        }
        uvWidth = tw;
        uvHeight = th;
    }
    return uvCache;
}
