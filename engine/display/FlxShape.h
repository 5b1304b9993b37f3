#pragma once
// A sprite whose picture is a drawn shape, redrawn at the next draw after any of its settings change.

#include "display/FlxSprite.h"

struct LineStyle {
    double thickness = 1;
    uint32_t color = 0xFFFFFFFF;
};

class FlxShape : public FlxSprite {
public:
    FlxShape(double x, double y, LineStyle lineStyle, uint32_t fillColor);

    LineStyle lineStyle;
    uint32_t fillColor = 0;

    // Redraws now (draw() does it on its own when something changed).
    void redrawShape();
    void draw() override;

protected:
    // Bitmap size, hitbox and offset for the current settings.
    virtual void layout(int& bitmapWidth, int& bitmapHeight) = 0;
    virtual void drawShape(BitmapData& target) = 0;
    // A value that changes whenever the picture would.
    virtual std::vector<double> signature() const;

private:
    std::vector<double> drawn;
};
