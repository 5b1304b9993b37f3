#include "tween/TweenTarget.h"

#include "core/FlxBasic.h"

std::optional<TweenField> TweenTarget::resolve(FlxBasic& object, const std::string& path) {
    return std::nullopt;
}

void TweenTarget::setColor(FlxBasic& sprite, int argb) {}
