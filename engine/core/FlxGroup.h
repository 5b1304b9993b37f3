#pragma once
// A group of any engine objects; the base of states.

#include "core/FlxTypedGroup.h"

class FlxGroup : public FlxTypedGroup<FlxBasic> {
public:
    using FlxTypedGroup<FlxBasic>::FlxTypedGroup;
    std::string_view className() const override { return "flixel.group.FlxGroup"; }
};
