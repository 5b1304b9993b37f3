/*
 * Stores a transition's settings, reading the game size at construction.
 */
#include "core/TransitionData.h"

#include "core/FlxG.h"

TransitionData::TransitionData(TransitionType type, std::uint32_t color, double duration, FlxPoint direction,
                               FlxRect region)
    : type(type), color(color), duration(duration), direction(direction), region(region) {
    // The parameter hides the member, hence this->.
    if (this->region.isEmpty()) this->region.set(0, 0, FlxG::width, FlxG::height);
}
