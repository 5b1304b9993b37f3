#pragma once
// How tweens reach the fields of engine objects by name ("alpha", "scale.x").

#include "tween/FlxTween.h"

#include <cstdint>
#include <optional>
#include <string>

class TweenTarget {
public:
    // Accessors for a numeric field at `path` on `object`, or none when no such field exists. The
    // accessors hold `object` by plain reference: the tween keeps them only while it is alive.
    static std::optional<TweenField> resolve(FlxBasic& object, const std::string& path);
    // Gives a sprite a colour: its `color` and its `alpha` (alpha channel / 255). False when the
    // object has neither.
    static bool setColor(FlxBasic& sprite, uint32_t argb);
};
