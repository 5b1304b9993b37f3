/*
 * Builds a check box from a box, a mark, a label and an invisible button laid over them, whose
 * click runs toggle(). The mark's visibility depends on both `checked` and the group's own
 * visibility, so showMark() is run again around the steps in which the group may pass its
 * visibility on.
 */
#include "ui/FlxUICheckBox.h"

#include "graphics/FlxGraphic.h"
#include "ui/FlxUI.h"
#include "ui/FlxUIAssets.h"

#include <algorithm>

namespace {
Ref<FlxGraphic> imageOr(const std::string& key, const char* kitDefault) {
    // An empty key means the kit default; another key is tried in the kit, then as an asset.
    if (key.empty()) return FlxUIAssets::get(kitDefault);
    if (auto kit = FlxUIAssets::get(key)) return kit;
    return FlxGraphic::fromAssetKey(key);
}
} // namespace

FlxUICheckBox::FlxUICheckBox(double x, double y, const std::string& boxKey, const std::string& checkKey,
                             const std::string& labelText, double labelW, std::vector<Dynamic> withParams,
                             std::function<void()> cb)
    : FlxUIGroup(x, y), callback(std::move(cb)) {
    params = std::move(withParams);
    box = make<FlxSprite>(0, 0);
    box->loadGraphic(imageOr(boxKey, FlxUIAssets::IMG_CHECK_BOX));
    mark = make<FlxSprite>(0, 0);
    mark->loadGraphic(imageOr(checkKey, FlxUIAssets::IMG_CHECK_MARK));
    // The mark sits centred on the box.
    mark->x = (box->width - mark->width) / 2;
    mark->y = (box->height - mark->height) / 2;
    mark->visible = false;
    button_label = make<FlxText>(box->width + 2, 0, labelW, labelText, 8);
    button_label->setColor(0xFFFFFF);
    button_label->y = (box->height - button_label->height) / 2;
    // The clickable area covers the box and the label; the button itself draws nothing.
    button = make<FlxUIButton>(0, 0, "", [this] { toggle(); });
    // The same transparent image serves all three statuses, so hovering and pressing change
    // nothing on screen.
    button->loadGraphicSlice9({FlxUIAssets::IMG_INVIS, FlxUIAssets::IMG_INVIS, FlxUIAssets::IMG_INVIS}, 4, 4,
                              {1, 1, 3, 3});
    // An 11 px box and a label width of 100 make it 11 + 2 + 100 = 113 wide; a label that comes
    // out wider than labelW widens it further.
    button->resize(box->width + 2 + std::max(labelW, button_label->width),
                   std::max(box->height, button_label->height));
    // The button's own events then carry the same values as the check box's; later changes to the
    // group's `params` don't reach it.
    button->params = params;
    add(box);
    add(mark);
    add(button_label);
    add(button);
}

void FlxUICheckBox::setChecked(bool value) {
    checked = value;
    showMark();
}

void FlxUICheckBox::showMark() {
    // The group passes its visibility to every member: the mark follows the state as well.
    sync();
    if (mark) mark->visible = checked && visible;
}

void FlxUICheckBox::update(double elapsed) {
    showMark();
    FlxUIGroup::update(elapsed);
    showMark();
}

void FlxUICheckBox::draw() {
    showMark();
    FlxUIGroup::draw();
}

void FlxUICheckBox::setText(const std::string& text) {
    if (button_label) button_label->setText(text);
}

void FlxUICheckBox::toggle() {
    if (!visible) return;
    // The state changes before the callback, so the callback reads the new value. The event reads
    // `checked` after it, so it reports a value the callback has set in its turn.
    setChecked(!checked);
    if (callback) callback();
    if (!destroyed && broadcastToFlxUI) FlxUI::event(CLICK_EVENT, this, Dynamic(checked), params);
}

void FlxUICheckBox::destroy() {
    callback = nullptr;
    FlxUIGroup::destroy();
}
