#pragma once
// A rectangle with an outline of lineStyle.thickness centred on its edge, so the edge lies exactly on
// x .. x + shapeWidth; the hitbox is shapeWidth × shapeHeight.

#include "display/FlxShape.h"

class FlxShapeBox : public FlxShape {
public:
    FlxShapeBox(double x, double y, double width, double height, LineStyle lineStyle, uint32_t fillColor);

    double shapeWidth;
    double shapeHeight;
    std::string_view className() const override { return "flixel.addons.display.shapes.FlxShapeBox"; }

protected:
    void layout(int& bitmapWidth, int& bitmapHeight) override;
    void drawShape(BitmapData& target) override;
    std::vector<double> signature() const override;
};
