#include "graphics/FlxFrame.h"

FlxPoint FlxFrame::sourceToImage(double sx, double sy) const {
    double lx = sx - offset.x, ly = sy - offset.y;
    switch (angle) {
    case FlxFrameAngle::ANGLE_90:
        // Stored turned clockwise: stored (u, v) shows source (v, W − u).
        return {frame.x + frame.width - ly, frame.y + lx};
    case FlxFrameAngle::ANGLE_NEG_90:
        return {frame.x + ly, frame.y + frame.height - lx};
    default:
        return {frame.x + lx, frame.y + ly};
    }
}
