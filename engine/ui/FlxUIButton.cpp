/*
 * Gives the base button a strip of three sliced looks and adds widget events to its mouse
 * handling. Each handler runs the base handler first, so the callbacks come before the event, and
 * then sends nothing if the button was destroyed meanwhile. The image keys and slices are
 * remembered so that resize() can bake the strip again at another size.
 */
#include "ui/FlxUIButton.h"

#include "ui/FlxUI.h"
#include "ui/FlxUIAssets.h"

#include <cmath>

FlxUIButton::FlxUIButton(double x, double y, const std::string& text, std::function<void()> onClick)
    : FlxButton(x, y, text, std::move(onClick)) {
    // This strip has a highlight look of its own, so each status shows the frame of the same
    // number.
    statusFrames = {0, 1, 2};
    loadGraphicSlice9({FlxUIAssets::IMG_BUTTON, FlxUIAssets::IMG_BUTTON_OVER, FlxUIAssets::IMG_BUTTON_DOWN},
                      80, 20, {2, 2, 6, 6});
}

void FlxUIButton::loadGraphicSlice9(const std::array<std::string, 3>& keys, int w, int h,
                                    FlxUI9SliceSprite::Slice9 slice9) {
    sliceKeys = keys;
    slices = slice9;
    if (auto strip = FlxUI9SliceSprite::sliced({keys[0], keys[1], keys[2]}, w, h, slice9))
        loadGraphic(strip, true, std::max(w, 1), std::max(h, 1));
    width = w;
    height = h;
    setStatus(getStatus());
}

void FlxUIButton::resize(double w, double h) {
    int iw = std::max(1, int(std::lround(w)));
    int ih = std::max(1, int(std::lround(h)));
    loadGraphicSlice9(sliceKeys, iw, ih, slices);
    if (label) label->setFieldWidth(iw);
    placeLabel();
}

void FlxUIButton::setLabelAlign(FlxTextAlign align) {
    if (label) label->setAlignment(align);
}

void FlxUIButton::autoCenterLabel() {
    if (!label) return;
    double cx = (width - label->width) / 2;
    double cy = (height - label->height) / 2;
    // Read before the loop, which overwrites the normal offset. With the default offsets of 3, 3
    // and 4 and a centred y of 5, the results are 5, 5 and 6, so the pressed label still sits 1 px
    // lower.
    double baseY = labelOffsets[NORMAL].y;
    for (auto& o : labelOffsets) {
        o.y = cy + (o.y - baseY);
        o.x = cx;
    }
    placeLabel();
}

bool FlxUIButton::acceptsInput() const {
    return !skipButtonUpdate && FlxButton::acceptsInput();
}

void FlxUIButton::send(const char* eventName) {
    if (broadcastToFlxUI) FlxUI::event(eventName, this, Dynamic(), params);
}

void FlxUIButton::onUpHandler() {
    FlxButton::onUpHandler();
    if (!destroyed) send(CLICK_EVENT);
}
void FlxUIButton::onDownHandler() {
    FlxButton::onDownHandler();
    if (!destroyed) send(DOWN_EVENT);
}
void FlxUIButton::onOverHandler() {
    FlxButton::onOverHandler();
    if (!destroyed) send(OVER_EVENT);
}
void FlxUIButton::onOutHandler() {
    FlxButton::onOutHandler();
    if (!destroyed) send(OUT_EVENT);
}

void FlxUIButton::statusChanged() {
    if (!label) return;
    // Only the RGB part counts; the top byte is ignored.
    uint32_t c = labelColors[getStatus()] & 0xFFFFFF;
    if ((label->getColor() & 0xFFFFFF) != c) label->setColor(c);
}
