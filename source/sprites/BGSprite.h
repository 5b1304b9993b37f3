#pragma once
// Stage scenery: a still or idly animated piece with its own scroll factors, and the two crowds
// with fixed atlases that dance on beats.

#include "display/FlxSprite.h"

#include <string>
#include <vector>

class BGSprite : public FlxSprite {
public:
    BGSprite(const std::string& image, double x = 0, double y = 0, double scrollX = 1, double scrollY = 1,
             const std::vector<std::string>* idleArray = nullptr, bool loop = false);

    std::string idleAnim;
    void dance(bool forceplay = false);
    std::string_view className() const override { return "BGSprite"; }
};

class BackgroundDancer : public FlxSprite {
public:
    BackgroundDancer(double x, double y);
    bool danceDir = false;
    void dance();
    std::string_view className() const override { return "BackgroundDancer"; }
};

class BackgroundGirls : public FlxSprite {
public:
    BackgroundGirls(double x, double y);
    bool isPissed = true;
    bool danceDir = false;
    void swapDanceType();
    void dance();
    std::string_view className() const override { return "BackgroundGirls"; }
};
