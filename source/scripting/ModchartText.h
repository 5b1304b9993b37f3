#pragma once
// A text made by a script, kept by tag in the play screen's text map: the HUD font with a black
// outline, on the HUD camera, fixed on screen.

#include "display/FlxText.h"

#include <string>

class ModchartText : public FlxText {
public:
    ModchartText(double x = 0, double y = 0, const std::string& text = "", double width = 0);

    // Placed on a screen by the script; read when its tag is reused.
    bool wasAdded = false;

    std::string_view className() const override { return "ModchartText"; }
};
