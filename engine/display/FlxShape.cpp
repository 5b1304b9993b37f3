#include "display/FlxShape.h"

#include <cmath>

FlxShape::FlxShape(double x, double y, LineStyle style, uint32_t fill)
    : FlxSprite(x, y), lineStyle(style), fillColor(fill) {}

std::vector<double> FlxShape::signature() const {
    return {lineStyle.thickness, double(lineStyle.color), double(fillColor)};
}

void FlxShape::redrawShape() {
    int w = 1, h = 1;
    layout(w, h);
    auto bmp = make<BitmapData>(std::max(1, w), std::max(1, h), true, 0);
    drawShape(*bmp);
    // setPixels resets the hitbox to the bitmap size; layout() decides it, so run it again.
    setPixels(bmp);
    layout(w, h);
    drawn = signature();
}

void FlxShape::draw() {
    if (destroyed) return;
    if (signature() != drawn) redrawShape();
    FlxSprite::draw();
}
