/*
 * A clickable sprite with a text label, driven by the mouse. Each update compares the pointer with
 * the button and calls a handler, which sets the status and then fires the matching event. The
 * status selects the frame, label opacity and label offset. Releases arrive both through a mouse
 * listener and through updateButton(); whichever comes first resets the state, so one click fires
 * onUp once.
 */
#include "ui/FlxButton.h"

#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxGraphic.h"
#include "input/FlxMouse.h"
#include "ui/UIMouse.h"

namespace {

// The default look: three 80×20 frames stacked (normal, highlight, pressed).
Ref<FlxGraphic> defaultStrip() {
    const char* key = "flixel.ui.FlxButton.default";
    if (auto cached = FlxG::bitmap.get(key)) return cached;
    auto bitmap = make<BitmapData>(80, 60, true, 0x00000000);
    const uint32_t faces[3] = {0xFFE8E8E8, 0xFFFFFFFF, 0xFFB8B8B8};
    for (int i = 0; i < 3; ++i) {
        double top = i * 20.0;
        bitmap->fillRect(FlxRect(0, top, 80, 20), 0xFF7F7F7F);
        bitmap->fillRect(FlxRect(1, top + 1, 78, 18), faces[i]);
    }
    auto graphic = FlxGraphic::fromBitmapData(bitmap, false, key);
    // Kept while unused: buttons that load another look at once would otherwise draw it anew each time.
    if (graphic) graphic->destroyOnNoUse = false;
    return graphic;
}

} // namespace

FlxButton::FlxButton(double x, double y, const std::string& text, std::function<void()> onClick)
    : FlxSprite(x, y) {
    loadDefaultGraphic();
    onUp.callback = std::move(onClick);
    scrollFactor.set(0, 0);
    label = make<FlxText>(x, y, 80, text, 8);
    label->setFormat("", 8, 0x333333, FlxTextAlign::CENTER);
    label->scrollFactor.set(0, 0);
    setStatus(NORMAL);
    // A release anywhere ends a press that started on the button.
    mouseUpListener = FlxG::mouse.addUpListener([this](int button) {
        if (button == 0 && visible && exists && active && status == PRESSED) onUpHandler();
    });
}

FlxButton::~FlxButton() {
    if (mouseUpListener) FlxG::mouse.removeUpListener(mouseUpListener);
}

void FlxButton::loadDefaultGraphic() {
    if (auto strip = defaultStrip()) loadGraphic(strip, true, 80, 20);
}

void FlxButton::setStatus(int value) {
    // The status indexes the frame, alpha and offset tables, so other values are refused. A sheet
    // with too few frames keeps the frame it shows.
    if (value < NORMAL || value > PRESSED) return;
    status = value;
    if (numFrames() > statusFrames[status]) showFrameIndex(statusFrames[status]);
    if (label) label->alpha = labelAlphas[status];
    placeLabel();
    statusChanged();
}

void FlxButton::setText(const std::string& text) {
    if (label) label->setText(text);
}

void FlxButton::placeLabel() {
    if (!label) return;
    label->x = x + labelOffsets[status].x;
    label->y = y + labelOffsets[status].y;
    label->scrollFactor = scrollFactor;
}

bool FlxButton::acceptsInput() const {
    return visible && !UIMouse::blocked();
}

void FlxButton::updateButton() {
    bool overlap = UIMouse::overlaps(*this);
    const FlxMouse& mouse = FlxG::mouse;
    if (overlap) {
        if (mouse.justPressed()) {
            pressedHere = true;
            onDownHandler();
        } else if (status == NORMAL) {
            // With swiping allowed, a button already held when the pointer arrives counts as a
            // press; otherwise it only highlights.
            if (allowSwiping && mouse.pressed())
                onDownHandler();
            else
                onOverHandler();
        }
    }
    if (pressedHere && mouse.justReleased() && overlap) onUpHandler();
    // After a click the status is already NORMAL, so no out event follows. Dragging off a pressed
    // button ends the press here, and a later release elsewhere does not click.
    if (status != NORMAL && (!overlap || (pressedHere && mouse.justReleased()))) onOutHandler();
}

void FlxButton::update(double elapsed) {
    if (destroyed) return;
    FlxSprite::update(elapsed);
    if (acceptsInput()) updateButton();
    placeLabel();
    // A callback fired above may have destroyed the button, which leaves the label null.
    if (label) label->update(elapsed);
}

void FlxButton::draw() {
    if (destroyed) return;
    FlxSprite::draw();
    if (label && label->visible) {
        label->cameras = cameras;
        // Placed again because the button may have moved since its update.
        placeLabel();
        label->draw();
    }
}

void FlxButton::onUpHandler() {
    // State is reset before the event fires, so the callback sees a released button.
    setStatus(NORMAL);
    pressedHere = false;
    onUp.fire();
}

void FlxButton::onDownHandler() {
    setStatus(PRESSED);
    onDown.fire();
}

void FlxButton::onOverHandler() {
    setStatus(HIGHLIGHT);
    onOver.fire();
}

void FlxButton::onOutHandler() {
    setStatus(NORMAL);
    pressedHere = false;
    onOut.fire();
}

void FlxButton::destroy() {
    if (destroyed) return;
    if (mouseUpListener) FlxG::mouse.removeUpListener(mouseUpListener);
    // Zero marks the listener as removed, so the destructor does not remove it again.
    mouseUpListener = 0;
    if (label) label->destroy();
    label = nullptr;
    onUp.callback = onDown.callback = onOver.callback = onOut.callback = nullptr;
    FlxSprite::destroy();
}
