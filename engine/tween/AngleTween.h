#pragma once
// Turns a sprite from one angle to another (degrees, kept within ±360).

#include "tween/FlxTween.h"

#include <memory>

class AngleTween : public FlxTween {
public:
    AngleTween(const Ref<FlxObject>& sprite, double from, double to, double duration,
               const TweenOptions& options, FlxTweenManager* manager = nullptr);

    // The angle last computed.
    double angle = 0;

    bool isTweenOf(const std::shared_ptr<const void>& object, const std::string& field) const override;
    void destroy() override;

protected:
    void update(double elapsed) override;

private:
    void apply();

    std::weak_ptr<FlxObject> sprite;
    double from;
    double range;
};
