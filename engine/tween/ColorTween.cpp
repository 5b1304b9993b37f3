#include "tween/ColorTween.h"

#include "core/FlxBasic.h"
#include "tween/TweenTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

ColorTween::ColorTween(const Ref<FlxBasic>& sprite, double duration, int fromColor, int toColor,
                       const TweenOptions& options, FlxTweenManager* manager)
    : FlxTween(options, duration, manager), color(fromColor), startColor(fromColor), endColor(toColor),
      sprite(sprite) {}

int ColorTween::interpolate(int from, int to, double t) {
    auto a = static_cast<uint32_t>(from);
    auto b = static_cast<uint32_t>(to);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = (a >> shift) & 0xFF;
        double cb = (b >> shift) & 0xFF;
        double c = std::trunc(ca + (cb - ca) * t);
        // Overshooting eases would leave the channel's range.
        auto channel = static_cast<uint32_t>(std::clamp(std::isfinite(c) ? c : 0.0, 0.0, 255.0));
        out |= channel << shift;
    }
    return static_cast<int>(out);
}

void ColorTween::update(double elapsed) {
    FlxTween::update(elapsed);
    if (destroyed || !inManager || !pastDelay()) return;
    color = interpolate(startColor, endColor, scale);
    apply();
}

void ColorTween::apply() {
    Ref<FlxBasic> target = sprite.lock();
    if (target && !target->destroyed) TweenTarget::setColor(*target, color);
}

bool ColorTween::isTweenOf(const std::shared_ptr<const void>& object, const std::string& field) const {
    return sameOwner(sprite, object) && (field.empty() || field == "color" || field == "alpha");
}

void ColorTween::destroy() {
    FlxTween::destroy();
    sprite.reset();
}
