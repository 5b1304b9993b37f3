#pragma once
// A sprite group of plain sprites.

#include "display/FlxTypedSpriteGroup.h"

class FlxSpriteGroup : public FlxTypedSpriteGroup<FlxSprite> {
public:
    using FlxTypedSpriteGroup<FlxSprite>::FlxTypedSpriteGroup;
    std::string_view className() const override { return "flixel.group.FlxSpriteGroup"; }
};
