#pragma once
// A week's title picture ("storymenu/<week>"): it eases toward its list position and, while
// flashing, alternates white and cyan every half period.

#include "display/FlxSprite.h"

#include <string>

class MenuItem : public FlxSprite {
public:
    MenuItem(double x, double y, const std::string& weekName = "");

    double targetY = 0;
    int flashingInt = 0;
    bool isFlashing = false;
    // Frames per flash, from the frame time at construction; never below 1.
    int fakeFramerate = 1;

    void startFlashing() { isFlashing = true; }
    void update(double elapsed) override;
    std::string_view className() const override { return "MenuItem"; }
};
