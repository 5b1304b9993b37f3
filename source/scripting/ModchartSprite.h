#pragma once
// A sprite made by a script (or by the play screen in a script's place), kept by tag in the play
// screen's sprite map.

#include "display/FlxSprite.h"

class ModchartSprite : public FlxSprite {
public:
    explicit ModchartSprite(double x = 0, double y = 0);

    // Placed on a screen by the script; read when its tag is reused.
    bool wasAdded = false;

    std::string_view className() const override { return "ModchartSprite"; }
};
