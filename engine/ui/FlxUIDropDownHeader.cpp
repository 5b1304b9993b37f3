/*
 * Assembles the header from the parts it is given and makes the ones left null. The background
 * comes first because its height sets the label's width and the size of the arrow: 120 × 20 leaves
 * 100 for the label.
 */
#include "ui/FlxUIDropDownHeader.h"

#include "graphics/FlxGraphic.h"
#include "ui/FlxUIAssets.h"

FlxUIDropDownHeader::FlxUIDropDownHeader(double w, Ref<FlxUI9SliceSprite> bg, Ref<FlxText> label,
                                         Ref<FlxUIButton> arrow)
    : FlxUIGroup(0, 0), background(std::move(bg)), text(std::move(label)), button(std::move(arrow)) {
    if (!background)
        background = make<FlxUI9SliceSprite>(0, 0, FlxUIAssets::IMG_BOX, w, 20,
                                             FlxUI9SliceSprite::Slice9{1, 1, 14, 14});
    double h = background->height;
    if (!text) {
        text = make<FlxText>(0, 0, background->width - h, "", 8);
        text->setColor(0x000000);
        text->y = (h - text->height) / 2;
    }
    if (!button) {
        button = make<FlxUIButton>(0, 0, "");
        button->resize(h, h);
        // Only a button made here is silenced; one passed in keeps its own setting.
        button->broadcastToFlxUI = false;
    }
    button->x = background->width - button->width;
    auto mark = make<FlxSprite>(button->x, 0);
    mark->loadGraphic(FlxUIAssets::get(FlxUIAssets::IMG_DROPDOWN_MARK));
    mark->setGraphicSize(h, h);
    mark->updateHitbox();
    // Added from back to front, so the arrow lies over the button.
    add(background);
    add(text);
    add(button);
    add(mark);
}
