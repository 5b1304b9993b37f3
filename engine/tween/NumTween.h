#pragma once
// Hands an interpolated number to a function on every update.

#include "tween/FlxTween.h"

#include <functional>

class NumTween : public FlxTween {
public:
    NumTween(double from, double to, double duration, const TweenOptions& options,
             std::function<void(double)> fn, FlxTweenManager* manager = nullptr);

    // The value last handed out.
    double value = 0;

    void destroy() override;

protected:
    void update(double elapsed) override;

private:
    double from;
    double range;
    std::function<void(double)> fn;
};
