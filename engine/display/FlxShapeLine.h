#pragma once
// A straight line from point a to point b (relative to the sprite), lineStyle.thickness wide.

#include "display/FlxShape.h"

class FlxShapeLine : public FlxShape {
public:
    FlxShapeLine(double x, double y, FlxPoint a, FlxPoint b, LineStyle lineStyle);

    FlxPoint point;
    FlxPoint point2;
    std::string_view className() const override { return "flixel.addons.display.shapes.FlxShapeLine"; }

protected:
    void layout(int& bitmapWidth, int& bitmapHeight) override;
    void drawShape(BitmapData& target) override;
    std::vector<double> signature() const override;
};
