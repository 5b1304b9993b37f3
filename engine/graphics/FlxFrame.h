#pragma once
// One picture inside a graphic: the region it occupies in the image (as stored, maybe turned), the
// size of the untrimmed source picture, and where the stored pixels sit inside it.

#include "core/FlxPoint.h"
#include "core/FlxRect.h"

#include <string>

class FlxGraphic;

// ANGLE_90: stored turned 90° clockwise in the image (Sparrow rotated="true").
enum class FlxFrameAngle { ANGLE_0 = 0, ANGLE_90 = 90, ANGLE_NEG_90 = -90 };

class FlxFrame {
public:
    std::string name;
    // Weak by design: the graphic owns the frame sets, the sprite owns the graphic.
    FlxGraphic* parent = nullptr;
    // Region in the image, in stored orientation, clamped to the image.
    FlxRect frame;
    // Size of the untrimmed source picture.
    FlxPoint sourceSize;
    // Where the (unturned) stored pixels begin inside the source picture.
    FlxPoint offset;
    FlxFrameAngle angle = FlxFrameAngle::ANGLE_0;
    bool flipX = false;
    bool flipY = false;

    // Unturned size of the stored pixels.
    double contentWidth() const { return angle == FlxFrameAngle::ANGLE_0 ? frame.width : frame.height; }
    double contentHeight() const { return angle == FlxFrameAngle::ANGLE_0 ? frame.height : frame.width; }
    bool isEmpty() const { return frame.width <= 0 || frame.height <= 0; }

    // Image position of the stored pixel under source point (sx, sy) (sx, sy relative to the
    // source picture's top-left); used by the renderer for UVs and by pixel reads.
    FlxPoint sourceToImage(double sx, double sy) const;

    // Texture coordinates of the content box's corners (TL, TR, BR, BL in source space) for a
    // texture of this size; computed once and kept, as frames do not change once made.
    const float* cornerUVs(int textureWidth, int textureHeight) const;

private:
    mutable float uvCache[8] = {};
    mutable int uvWidth = 0, uvHeight = 0;
};
