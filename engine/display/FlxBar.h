#pragma once
// A bar showing a value between min and max as a filled part over an empty part, optionally bound
// to a value it reads every update (the health bar reads the player's health).

#include "display/FlxSprite.h"

#include <functional>

enum class FlxBarFillDirection {
    LEFT_TO_RIGHT,
    RIGHT_TO_LEFT,
    TOP_TO_BOTTOM,
    BOTTOM_TO_TOP,
    HORIZONTAL_INSIDE_OUT,
    HORIZONTAL_OUTSIDE_IN,
    VERTICAL_INSIDE_OUT,
    VERTICAL_OUTSIDE_IN,
};

class FlxBar : public FlxSprite {
public:
    // `parentVariable` stands for the parent object's field the bar follows (read each update).
    FlxBar(double x = 0, double y = 0, FlxBarFillDirection direction = FlxBarFillDirection::LEFT_TO_RIGHT,
           int width = 100, int height = 10, std::function<double()> parentVariable = nullptr, double min = 0,
           double max = 100, bool showBorder = false);
    ~FlxBar() override;

    std::function<double()> parentVariable;
    std::function<void()> emptyCallback;
    std::function<void()> filledCallback;
    bool killOnEmpty = false;
    // Steps the fill snaps to (≤ 0 means 100).
    int numDivisions = 100;

    double getValue() const { return value; }
    // Clamped to the range; fires the empty/filled callbacks on every assignment that lands on an end.
    void setValue(double v);
    // floor((value − min) / range · 100).
    double getPercent() const;
    // value = range / 100 · p (the minimum is not added: kept as the game's bars behave).
    void setPercent(double p);
    double getMin() const { return min; }
    double getMax() const { return max; }
    double range() const { return max - min; }
    // Throws std::invalid_argument when max ≤ min; the value is clamped to the new range.
    void setRange(double min, double max);
    FlxBarFillDirection getFillDirection() const { return direction; }
    void setFillDirection(FlxBarFillDirection d);
    int barWidth() const { return barW; }
    int barHeight() const { return barH; }

    // Solid empty and filled images, with a 1-pixel frame of `borderColor` when showBorder.
    FlxBar& createFilledBar(uint32_t empty, uint32_t fill, bool showBorder = false,
                            uint32_t borderColor = 0xFFFFFFFF);
    FlxBar& createColoredEmptyBar(uint32_t empty, bool showBorder = false, uint32_t borderColor = 0xFFFFFFFF);
    FlxBar& createColoredFilledBar(uint32_t fill, bool showBorder = false, uint32_t borderColor = 0xFFFFFFFF);
    // Own images for the two parts (scaled nowhere: they should match the bar size).
    FlxBar& createImageBar(const Ref<BitmapData>& empty, const Ref<BitmapData>& fill);
    // Follows `parent` at this offset, taking its scroll factor.
    void trackParent(const Ref<FlxObject>& parent, double offsetX, double offsetY);
    // Redraws from the current value.
    void updateBar();
    // The length in pixels the fill covers now.
    int fillLength() const;

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "flixel.ui.FlxBar"; }

private:
    FlxBarFillDirection direction;
    int barW, barH;
    double min = 0, max = 100, value = 0;
    Ref<BitmapData> emptyImage, fillImage, composed;
    std::weak_ptr<FlxObject> tracked;
    FlxPoint trackOffset;
    bool tracking = false;
};
