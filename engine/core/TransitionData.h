#pragma once
// What a screen transition looks like: kind, colour, length, direction (0,0 = a fade in place,
// otherwise a slide) and the region it covers (the game size when made).

#include "core/FlxPoint.h"
#include "core/FlxRect.h"

#include <cstdint>

enum class TransitionType { NONE, TILES, FADE };

struct TransitionData {
    TransitionType type = TransitionType::FADE;
    std::uint32_t color = 0xFFFFFFFF;
    double duration = 1;
    FlxPoint direction;
    FlxRect region;

    // A zero-sized region takes the game size.
    explicit TransitionData(TransitionType type = TransitionType::FADE, std::uint32_t color = 0xFFFFFFFF,
                            double duration = 1, FlxPoint direction = {}, FlxRect region = {});
};
