#include "sprites/SolidFill.h"

#include "display/FlxSprite.h"

namespace SolidFill {

void make(FlxSprite& sprite, int width, int height, uint32_t color) {
    sprite.makeGraphic(1, 1, color);
    sprite.setGraphicSize(width, height);
    sprite.updateHitbox();
}

} // namespace SolidFill
