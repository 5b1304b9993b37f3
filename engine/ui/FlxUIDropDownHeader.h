#pragma once
// The always-visible part of a drop-down list: a framed background showing the selected entry's
// label and a square button with an arrow at its right end. 120 × 20 by default.

#include "display/FlxText.h"
#include "ui/FlxUI9SliceSprite.h"
#include "ui/FlxUIButton.h"
#include "ui/FlxUIGroup.h"

class FlxUIDropDownHeader : public FlxUIGroup {
public:
    explicit FlxUIDropDownHeader(double width = 120, Ref<FlxUI9SliceSprite> background = nullptr,
                                 Ref<FlxText> text = nullptr, Ref<FlxUIButton> button = nullptr);

    Ref<FlxUI9SliceSprite> background;
    Ref<FlxText> text;
    Ref<FlxUIButton> button;

    std::string_view className() const override { return "flixel.addons.ui.FlxUIDropDownHeader"; }
};
