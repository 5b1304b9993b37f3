/*
 * Paints four white arms, each 5 px long, on a transparent square so that pixel (5, 5) stays
 * clear, and looks up the shared graphic by its key.
 */
#include "ui/GraphicCursorCross.h"

#include "graphics/BitmapData.h"
#include "graphics/FlxGraphic.h"
#include "ui/FlxUIAssets.h"

Ref<FlxGraphic> GraphicCursorCross::graphic() {
    return FlxUIAssets::get(KEY);
}

Ref<BitmapData> GraphicCursorCross::draw() {
    auto b = make<BitmapData>(11, 11, true, 0x00000000);
    b->fillRect(FlxRect(0, 5, 5, 1), 0xFFFFFFFF);
    b->fillRect(FlxRect(6, 5, 5, 1), 0xFFFFFFFF);
    b->fillRect(FlxRect(5, 0, 1, 5), 0xFFFFFFFF);
    b->fillRect(FlxRect(5, 6, 1, 5), 0xFFFFFFFF);
    return b;
}
