#pragma once
// Blends two ARGB colours channel by channel (alpha too) and gives the result to a sprite as its
// color and its alpha (alpha channel / 255), so a 0xRRGGBB colour hides it.

#include "tween/FlxTween.h"

#include <memory>

class ColorTween : public FlxTween {
public:
    ColorTween(const Ref<FlxBasic>& sprite, double duration, int fromColor, int toColor,
               const TweenOptions& options, FlxTweenManager* manager = nullptr);

    // The colour last computed (ARGB).
    int color = 0;
    int startColor = 0;
    int endColor = 0;

    // Per channel: trunc(a + (b − a)·t).
    static int interpolate(int from, int to, double t);

    bool isTweenOf(const std::shared_ptr<const void>& object, const std::string& field) const override;
    void destroy() override;

protected:
    void update(double elapsed) override;

private:
    void apply();

    std::weak_ptr<FlxBasic> sprite;
};
