/*
 * Shows a value within a range by composing an empty and a fill image into one bitmap, which
 * serves as the sprite's pixels. Changes of value, range, direction or image all end in updateBar,
 * which lays down the empty image and copies over it the part of the fill image that fillLength
 * allows. Each update reads the bound getter, if there is one, and moves the bar along with a
 * tracked object. numDivisions is a plain field, so a new number shows only at the next redraw.
 */
#include "display/FlxBar.h"

#include "util/Reflection.h"

#include <cmath>
#include <stdexcept>

namespace {
Ref<BitmapData> solid(int w, int h, uint32_t color, bool border, uint32_t borderColor) {
    auto bmp = make<BitmapData>(w, h, true, border ? borderColor : color);
    // The bitmap starts in the border colour and the inside is painted over it: a 100 by 10 bar
    // gets a 98 by 8 area at (1, 1).
    if (border) bmp->fillRect({1, 1, double(w - 2), double(h - 2)}, color);
    return bmp;
}
} // namespace

FlxBar::FlxBar(double x, double y, FlxBarFillDirection dir, int width, int height,
               std::function<double()> parent, double mn, double mx, bool showBorder)
    : FlxSprite(x, y), parentVariable(std::move(parent)), direction(dir), barW(std::max(1, width)),
      barH(std::max(1, height)) {
    composed = make<BitmapData>(barW, barH, true, 0);
    setPixels(composed);
    // No images exist yet, so the redraw inside returns at once; the first real drawing comes from
    // createFilledBar.
    setRange(mn, mx);
    createFilledBar(0xFF005100, 0xFF00F400, showBorder);
    if (parentVariable) setValue(parentVariable());
}

FlxBar::~FlxBar() = default;

void FlxBar::setRange(double mn, double mx) {
    // Thrown before anything changes. It keeps range() above zero, which getPercent and fillLength
    // divide by.
    if (mx <= mn) throw std::invalid_argument("FlxBar: max cannot be less than or equal to min");
    min = mn;
    max = mx;
    // Assigned directly, so a value pushed to an end by a new range fires no callback.
    value = std::clamp(value, min, max);
    updateBar();
}

void FlxBar::setValue(double v) {
    double old = value;
    value = std::clamp(v, min, max);
    if (value != old) updateBar();
    // Outside the change test on purpose of the rule that each assignment landing on an end
    // reports it, even when the value was already there.
    if (value == min && emptyCallback) emptyCallback();
    if (value == max && filledCallback) filledCallback();
    if (value == min && killOnEmpty) kill();
}

double FlxBar::getPercent() const {
    if (value > max) return 100;
    return std::floor((value - min) / range() * 100);
}

void FlxBar::setPercent(double p) {
    // A percentage outside 0 to 100 is ignored, not clamped.
    if (p >= 0 && p <= 100) setValue(range() / 100 * p);
}

void FlxBar::setFillDirection(FlxBarFillDirection d) {
    direction = d;
    updateBar();
}

FlxBar& FlxBar::createFilledBar(uint32_t empty, uint32_t fill, bool showBorder, uint32_t borderColor) {
    createColoredEmptyBar(empty, showBorder, borderColor);
    return createColoredFilledBar(fill, showBorder, borderColor);
}

FlxBar& FlxBar::createColoredEmptyBar(uint32_t empty, bool showBorder, uint32_t borderColor) {
    emptyImage = solid(barW, barH, empty, showBorder, borderColor);
    updateBar();
    return *this;
}

FlxBar& FlxBar::createColoredFilledBar(uint32_t fill, bool showBorder, uint32_t borderColor) {
    fillImage = solid(barW, barH, fill, showBorder, borderColor);
    updateBar();
    return *this;
}

FlxBar& FlxBar::createImageBar(const Ref<BitmapData>& empty, const Ref<BitmapData>& fill) {
    // A null image keeps the present one, so one part can be replaced alone.
    if (empty) emptyImage = empty;
    if (fill) fillImage = fill;
    updateBar();
    return *this;
}

// Holds the parent weakly, so tracking does not keep it alive. The scroll factor is taken in this
// call only, while the position is read at every update. A null parent ends the tracking.
void FlxBar::trackParent(const Ref<FlxObject>& parent, double ox, double oy) {
    tracked = parent;
    tracking = parent != nullptr;
    trackOffset.set(ox, oy);
    if (parent) scrollFactor = parent->scrollFactor;
}

// Snaps down to whole steps. With a width of 100, 10 divisions, a range of 0 to 2 and a value of
// 1.3, the step is 10 and the fraction 0.65; 6.5 steps are cut to 6, giving 60 pixels.
int FlxBar::fillLength() const {
    bool horizontal = direction == FlxBarFillDirection::LEFT_TO_RIGHT ||
                      direction == FlxBarFillDirection::RIGHT_TO_LEFT ||
                      direction == FlxBarFillDirection::HORIZONTAL_INSIDE_OUT ||
                      direction == FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN;
    double length = horizontal ? barW : barH;
    double step = length / (numDivisions > 0 ? numDivisions : 100);
    double fraction = (value - min) / range();
    return int(std::lround(std::trunc(fraction * length / step) * step));
}

void FlxBar::updateBar() {
    if (!composed || !emptyImage) return;
    // Comes before the fill, as a shrinking bar would otherwise keep its old end.
    composed->copyPixels(*emptyImage, emptyImage->rect(), {0, 0});
    if (!fillImage) return;
    int len = fillLength();
    if (len <= 0) return;
    const double w = barW, h = barH, l = len;
    std::vector<FlxRect> parts;
    switch (direction) {
    case FlxBarFillDirection::LEFT_TO_RIGHT:
        parts = {{0, 0, l, h}};
        break;
    case FlxBarFillDirection::RIGHT_TO_LEFT:
        parts = {{w - l, 0, l, h}};
        break;
    case FlxBarFillDirection::TOP_TO_BOTTOM:
        parts = {{0, 0, w, l}};
        break;
    case FlxBarFillDirection::BOTTOM_TO_TOP:
        parts = {{0, h - l, w, l}};
        break;
    case FlxBarFillDirection::HORIZONTAL_INSIDE_OUT:
        parts = {{std::floor((w - l) / 2), 0, l, h}};
        break;
    case FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
        // Half the length at each end, rounded up: 31 of 100 pixels gives two strips of 16, the
        // second starting at 84.
        parts = {{0, 0, std::ceil(l / 2), h}, {w - std::ceil(l / 2), 0, std::ceil(l / 2), h}};
        break;
    case FlxBarFillDirection::VERTICAL_INSIDE_OUT:
        parts = {{0, std::floor((h - l) / 2), w, l}};
        break;
    case FlxBarFillDirection::VERTICAL_OUTSIDE_IN:
        parts = {{0, 0, w, std::ceil(l / 2)}, {0, h - std::ceil(l / 2), w, std::ceil(l / 2)}};
        break;
    }
    // Source and target positions are the same, so a growing fill uncovers its image in place
    // instead of sliding it.
    for (const auto& r : parts) composed->copyPixels(*fillImage, r, {r.x, r.y});
}

void FlxBar::update(double elapsed) {
    if (destroyed) return;
    if (parentVariable) {
        double v = parentVariable();
        // An unchanged value is not assigned again, so a bar resting at an end does not repeat its
        // callback. A getter result beyond the range always differs from the clamped value and
        // does repeat it.
        if (v != value) setValue(v);
    }
    if (tracking) {
        // Once the parent is gone the bar stays where it was last placed.
        if (auto p = tracked.lock()) {
            x = p->x + trackOffset.x;
            y = p->y + trackOffset.y;
        }
    }
    FlxSprite::update(elapsed);
}

void FlxBar::destroy() {
    parentVariable = nullptr;
    emptyCallback = nullptr;
    filledCallback = nullptr;
    emptyImage.reset();
    fillImage.reset();
    // With this gone, updateBar returns early, so setters called later draw nothing.
    composed.reset();
    tracked.reset();
    FlxSprite::destroy();
}

// Writes to value and percent go through the setters, with their clamping, redraw and callbacks;
// min and max can only be read.
REFLECT_CLASS(FlxBar, "flixel.ui.FlxBar", "flixel.FlxSprite") {
    r.property(
        "value", [](FlxBar& b) { return b.getValue(); },
        [](FlxBar& b, const Dynamic& v) { b.setValue(v.toFloat()); });
    r.property(
        "percent", [](FlxBar& b) { return b.getPercent(); },
        [](FlxBar& b, const Dynamic& v) { b.setPercent(v.toFloat()); });
    r.getter("min", [](FlxBar& b) { return b.getMin(); });
    r.getter("max", [](FlxBar& b) { return b.getMax(); });
    r.field("numDivisions", &FlxBar::numDivisions);
    r.field("killOnEmpty", &FlxBar::killOnEmpty);
}
