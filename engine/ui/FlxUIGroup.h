#pragma once
// A sprite group that is a UI widget: its members keep world coordinates and move with it; it has a
// name (screens tell widgets apart by it) and says whether it sends widget events.

#include "display/FlxSpriteGroup.h"
#include "util/Dynamic.h"

#include <string>
#include <vector>

class FlxUIGroup : public FlxSpriteGroup {
public:
    using FlxSpriteGroup::FlxSpriteGroup;

    std::string name;
    bool broadcastToFlxUI = true;
    std::vector<Dynamic> params;

    // Whether `target` is this group or sits somewhere inside it.
    bool containsDeep(const FlxBasic* target);

    std::string_view className() const override { return "flixel.addons.ui.FlxUIGroup"; }
};
