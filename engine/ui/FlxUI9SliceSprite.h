#pragma once
// A panel stretched from a small image by nine-slicing: the corners keep their size, the edges
// stretch along one axis and the centre along both. `slice9` gives the two inner corner points
// (x1, y1, x2, y2) in the source image. The panel draws its nine pieces scaled, so even a panel as
// tall as a long list costs no more memory than its source image.

#include "display/FlxSprite.h"

#include <array>
#include <string>
#include <vector>

class FlxUI9SliceSprite : public FlxSprite {
public:
    using Slice9 = std::array<int, 4>;

    FlxUI9SliceSprite(double x, double y, const std::string& graphicKey, double width, double height,
                      Slice9 slice9 = {-1, -1, -1, -1});

    void resize(double width, double height);
    void draw() override;
    void destroy() override;
    const std::string& graphicKey() const { return key; }
    std::string_view className() const override { return "flixel.addons.ui.FlxUI9SliceSprite"; }

    // The slices of a kit image baked at w × h, stacked vertically when several keys are given (one
    // frame per key, as buttons use for their statuses), cached by images, size and slices. A slice
    // of -1s means a third of each side.
    static Ref<FlxGraphic> sliced(const std::vector<std::string>& keys, int width, int height, Slice9 slice9);

private:
    std::string key;
    Slice9 slices;
    // The pieces with a size, each showing its part of the source image, scaled into place.
    std::vector<Ref<FlxSprite>> pieces;
    std::vector<FlxPoint> pieceOffsets;
};
