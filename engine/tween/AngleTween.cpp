/*
 * Turns FlxTween's progress into an angle and writes it to a weakly held sprite, which may
 * disappear before the tween ends.
 */
#include "tween/AngleTween.h"

#include "core/FlxObject.h"

#include <cmath>

AngleTween::AngleTween(const Ref<FlxObject>& sprite, double from, double to, double duration,
                       const TweenOptions& options, FlxTweenManager* manager)
    : FlxTween(options, duration, manager), angle(from), sprite(sprite), from(from), range(to - from) {
    // The start angle shows at once, even during a start delay.
    apply();
}

void AngleTween::update(double elapsed) {
    FlxTween::update(elapsed);
    if (destroyed || !inManager || !pastDelay()) return;
    // fmod keeps the sign: 390 becomes 30, and −370 becomes −10.
    angle = std::fmod(from + range * scale, 360.0);
    apply();
}

void AngleTween::apply() {
    Ref<FlxObject> target = sprite.lock();
    if (target && !target->destroyed) target->angle = angle;
}

bool AngleTween::isTweenOf(const std::shared_ptr<const void>& object, const std::string& field) const {
    return sameOwner(sprite, object) && (field.empty() || field == "angle");
}

void AngleTween::destroy() {
    FlxTween::destroy();
    sprite.reset();
}
