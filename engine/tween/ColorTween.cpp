/*
 * Blends two colours by FlxTween's progress and hands the result to a weakly held sprite. Nothing
 * is written at construction, so the sprite keeps its own colour until an update gets past the
 * delay.
 */
#include "tween/ColorTween.h"

#include "core/FlxBasic.h"
#include "tween/TweenTarget.h"
#include "util/Trace.h"

#include <string>

ColorTween::ColorTween(const Ref<FlxBasic>& sprite, double duration, FlxColor fromColor, FlxColor toColor,
                       const TweenOptions& options, FlxTweenManager* manager)
    : FlxTween(options, duration, manager), color(fromColor), startColor(fromColor), endColor(toColor),
      sprite(sprite) {}

void ColorTween::update(double elapsed) {
    FlxTween::update(elapsed);
    // The base update runs callbacks that may have destroyed or removed this tween.
    if (destroyed || !inManager || !pastDelay()) return;
    // Per channel, alpha too; an overshooting ease is clamped to the channel's range.
    color = FlxColor::interpolate(startColor, endColor, scale);
    apply();
}

void ColorTween::apply() {
    Ref<FlxBasic> target = sprite.lock();
    if (!target || target->destroyed) return;
    // `warned` limits the message to one per tween, not one per update.
    if (!TweenTarget::setColor(*target, color) && !warned) {
        warned = true;
        trace("FlxTween.color: " + std::string(target->className()) + " has no color or alpha");
    }
}

bool ColorTween::isTweenOf(const std::shared_ptr<const void>& object, const std::string& field) const {
    // A colour write sets alpha as well, so this tween answers to both fields.
    return sameOwner(sprite, object) && (field.empty() || field == "color" || field == "alpha");
}

void ColorTween::destroy() {
    FlxTween::destroy();
    sprite.reset();
}
