#pragma once
// Blends two ARGB colours channel by channel (alpha too) and gives the result to a sprite as its
// color and its alpha (alpha channel / 255), so a 0xRRGGBB colour hides it.

#include "tween/FlxTween.h"
#include "util/FlxColor.h"

#include <memory>
#include <string>

class ColorTween : public FlxTween {
public:
    ColorTween(const Ref<FlxBasic>& sprite, double duration, FlxColor fromColor, FlxColor toColor,
               const TweenOptions& options, FlxTweenManager* manager = nullptr);

    // The colour last computed.
    FlxColor color;
    FlxColor startColor;
    FlxColor endColor;

    bool isTweenOf(const std::shared_ptr<const void>& object, const std::string& field) const override;
    void destroy() override;

protected:
    void update(double elapsed) override;

private:
    void apply();

    std::weak_ptr<FlxBasic> sprite;
    bool warned = false;
};
