#pragma once
// A sprite of one colour at any size: one pixel of it stretched, which draws the same pixels as a
// bitmap of the full size without holding its megabytes (a screen-covering black is 30 MB at
// three screens a side). Only for sprites whose pixels are never drawn into.

#include <cstdint>

class FlxSprite;

namespace SolidFill {

// Gives the sprite a width x height block of `color` (its hitbox that size, at its x and y).
void make(FlxSprite& sprite, int width, int height, uint32_t color);

} // namespace SolidFill
