/*
 * Draws a text into a bitmap that the sprite base class then shows like any other image. Setters
 * that can change the measure go through invalidate(), which lays the text out and sizes the
 * hitbox at once, while those that change only the look just set pixelsDirty_. draw() calls
 * drawFrame(), which takes over a pending tint and calls regenGraphic() when the pixels are stale.
 * constructing_ holds measuring back while several settings change together, and a destroyed text
 * neither measures nor draws.
 */
#include "display/FlxText.h"

#include "display/Font.h"
#include "display/FontFace.h"
#include "display/FontRenderer.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxGraphic.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>

FlxText::FlxText(double x, double y, double fieldWidth, const std::string& text, int size, bool embeddedFont)
    : FlxSprite(x, y), text_(text), size_(std::max(1, size)), embedded_(embeddedFont) {
    moves = false;
    setFieldWidth(fieldWidth);
    // setFieldWidth() has already called invalidate(), which returned early because constructing_
    // starts out true. The first real measurement is the one below, with all settings in place.
    constructing_ = false;
    invalidate();
}

FlxText& FlxText::setText(const std::string& text) {
    if (text == text_) return *this;
    text_ = text;
    invalidate();
    return *this;
}

void FlxText::setSize(int size) {
    size = std::max(1, size);
    if (size == size_) return;
    size_ = size;
    // A face is fetched for one combination of font, size, bold and italic, so a change to any of
    // them drops it and invalidate() fetches the matching one.
    face_.reset();
    invalidate();
}

void FlxText::setFont(const std::string& font) {
    if (font == font_) return;
    font_ = font;
    face_.reset();
    invalidate();
}

void FlxText::setBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    face_.reset();
    invalidate();
}

void FlxText::setItalic(bool italic) {
    if (italic == italic_) return;
    italic_ = italic;
    face_.reset();
    invalidate();
}

void FlxText::setColor(std::uint32_t c) {
    // Drawing uses only the low 24 bits, so a change of alpha alone is stored without a redraw:
    // going from 0xFFFF0000 to 0x80FF0000 leaves the bitmap as it is.
    if ((c & 0xFFFFFF) == (textColor_ & 0xFFFFFF)) {
        textColor_ = c;
        return;
    }
    textColor_ = c;
    pixelsDirty_ = true;
}

void FlxText::setAlignment(FlxTextAlign alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    // The layout does not depend on alignment, so only the pixels are redone.
    pixelsDirty_ = true;
}

void FlxText::setFieldWidth(double width) {
    // Written as a negation so that NaN, which fails the > test, also ends up as auto size.
    if (!(width > 0)) {
        fieldWidth_ = 0;
        autoSize_ = true;
        wordWrap_ = false;
    } else {
        fieldWidth_ = width;
        autoSize_ = false;
        wordWrap_ = true;
    }
    invalidate();
}

void FlxText::setAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    // Turning auto size off later does not bring word wrap back; setWordWrap() or setFieldWidth()
    // has to do that.
    if (autoSize) wordWrap_ = false;
    // Leaving auto size keeps the field as wide as the text made it.
    if (!autoSize && fieldWidth_ <= 0) fieldWidth_ = bitmapWidth_;
    invalidate();
}

// Wrapping takes effect only with auto size off and a positive field width. Under auto size the
// flag is merely stored.
void FlxText::setWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_) return;
    wordWrap_ = wordWrap;
    invalidate();
}

FlxText& FlxText::setBorderStyle(FlxTextBorderStyle style, std::uint32_t color, double size, double quality) {
    borderStyle_ = style;
    borderColor_ = color;
    borderSize_ = size;
    // std::clamp would let NaN through, so NaN becomes 0 first.
    borderQuality_ = std::clamp(std::isnan(quality) ? 0.0 : quality, 0.0, 1.0);
    pixelsDirty_ = true;
    return *this;
}

void FlxText::setBorderColor(std::uint32_t color) {
    if (color == borderColor_) return;
    borderColor_ = color;
    pixelsDirty_ = true;
}

void FlxText::setBorderSize(double size) {
    if (size == borderSize_) return;
    borderSize_ = size;
    pixelsDirty_ = true;
}

void FlxText::setBorderQuality(double quality) {
    quality = std::clamp(std::isnan(quality) ? 0.0 : quality, 0.0, 1.0);
    if (quality == borderQuality_) return;
    borderQuality_ = quality;
    pixelsDirty_ = true;
}

void FlxText::setShadowOffset(const FlxPoint& offset) {
    shadowOffset_ = offset;
    pixelsDirty_ = true;
}

FlxText& FlxText::setFormat(const std::string& font, int size, std::uint32_t color,
                            std::optional<FlxTextAlign> alignment, FlxTextBorderStyle borderStyle,
                            std::uint32_t borderColor, bool embeddedFont) {
    // One measurement for the whole format, not one per field.
    constructing_ = true;
    setEmbedded(embeddedFont);
    setFont(font);
    setSize(size);
    setColor(color);
    if (alignment) setAlignment(*alignment);
    // The format carries no border size or quality, so the current ones are passed back in;
    // leaving them out would reset both to the default of 1.
    setBorderStyle(borderStyle, borderColor, borderSize_, borderQuality_);
    // Has to be cleared before invalidate(), which would otherwise return early and keep the old
    // layout.
    constructing_ = false;
    invalidate();
    return *this;
}

double FlxText::lineHeight() const {
    return face_ ? face_->lineHeight() : 0;
}

void FlxText::invalidate() {
    // Set ahead of the early return, so a change made while constructing_ is on still gets drawn
    // later.
    pixelsDirty_ = true;
    if (constructing_ || destroyed) return;
    if (!face_) face_ = Font::face(font_, size_, bold_, italic_);
    bool wraps = wordWrap_ && !autoSize_ && fieldWidth_ > 0;
    // The field width includes both gutters and the layout width does not: a field of 200 wraps at
    // 196. Without wrapping the width passed is 0.
    layout_ = FontLayout(face_, text_, wraps ? fieldWidth_ - 2 * GUTTER : 0);

    double wanted = autoSize_ ? layout_.textWidth() + 2 * GUTTER : fieldWidth_;
    // The comparison comes before the cast because converting a double beyond the range of int is
    // undefined. A width that is too large or infinite becomes 8193, one over the limit, which the
    // check below notices. A text 100.3 wide needs 104.3 and gets 105.
    int newWidth = wanted < MAX_BITMAP_SIDE + 1.0 ? static_cast<int>(std::ceil(wanted)) : MAX_BITMAP_SIDE + 1;
    // Starting from the current height means that a layout without height, once the bitmap has a
    // size, leaves it as tall as it was.
    int newHeight = bitmapHeight_;
    if (layout_.textHeight() > 0)
        newHeight = layout_.textHeight() < MAX_BITMAP_SIDE
                        ? static_cast<int>(std::ceil(layout_.textHeight() + 2 * GUTTER))
                        : MAX_BITMAP_SIDE + 1;
    else if (newHeight <= 0)
        // A text that starts empty is one empty line tall.
        newHeight = static_cast<int>(std::ceil(face_->lineHeight() + 2 * GUTTER));
    // A script can ask for any width or text; past this the bitmap is cut rather than allocated.
    if (newWidth > MAX_BITMAP_SIDE || newHeight > MAX_BITMAP_SIDE || !(fieldWidth_ <= MAX_BITMAP_SIDE)) {
        // Traced once per text object, since invalidate() can run on every text change.
        if (!clampTraced_) trace("text bitmap limited to " + std::to_string(MAX_BITMAP_SIDE) + " px a side");
        clampTraced_ = true;
    }
    newWidth = std::clamp(newWidth, 1, MAX_BITMAP_SIDE);
    newHeight = std::clamp(newHeight, 1, MAX_BITMAP_SIDE);
    // Sizes are compared after rounding up: text widths of 100.3 and 100.9 both give 105, so going
    // from one to the other keeps a hitbox or origin the caller has set.
    if (newWidth != bitmapWidth_ || newHeight != bitmapHeight_) {
        // A new bitmap size acts as new frames do: the hitbox takes the size, the origin is centred.
        bitmapWidth_ = newWidth;
        bitmapHeight_ = newHeight;
        frameWidth = newWidth;
        frameHeight = newHeight;
        width = newWidth;
        height = newHeight;
        centerOrigin();
    }
}

void FlxText::adoptTint() {
    if ((color & 0xFFFFFF) == 0xFFFFFF) return;
    setColor(color);
    // Back to white, or the sprite would tint glyphs that already have this colour baked in. It
    // also means that writing white to the tint never recolours the glyphs.
    color = 0xFFFFFF;
}

void FlxText::regenGraphic() {
    Ref<BitmapData> bitmap = getPixels();
    // The bitmap is reused only if it has the measured size and belongs to the graphic made here.
    // Drawing into a graphic loaded from elsewhere would change its pixels for its other users.
    // The !graphic_ test matters because a null graphic would equal an expired ownGraphic_.
    if (!bitmap || bitmap->width != bitmapWidth_ || bitmap->height != bitmapHeight_ || !graphic_ ||
        graphic_ != ownGraphic_.lock()) {
        bitmap = make<BitmapData>(bitmapWidth_, bitmapHeight_, true, 0);
        // Outside the bitmap cache: the text's bitmap goes when the text lets go of it.
        auto graphic = FlxGraphic::fromBitmapData(bitmap, false, "text", false);
        // pixelsDirty_ stays set on this path, so the next draw tries again.
        if (!graphic) return;
        // The hitbox and origin already follow the new size (see invalidate); keep what the
        // caller did with them since.
        double w = width, h = height;
        FlxPoint o = origin;
        loadGraphic(graphic);
        ownGraphic_ = graphic;
        width = w;
        height = h;
        origin = o;
    }
    FontRenderOptions options;
    // Under auto size shorter lines are aligned against the widest one; otherwise against the
    // field without its gutters, the same width that wrapping uses.
    options.alignWidth = autoSize_ ? layout_.textWidth() : fieldWidth_ - 2 * GUTTER;
    options.align = alignment_;
    options.color = textColor_ & 0xFFFFFF;
    options.borderStyle = borderStyle_;
    options.borderColor = borderColor_;
    options.borderSize = borderSize_;
    options.borderQuality = borderQuality_;
    options.shadowOffset = {shadowOffset_.x, shadowOffset_.y};
    options.premultiplied = true;
    FontRenderer::render(layout_, options, bitmap->width, bitmap->height, bitmap->data());
    bitmap->markDirty();
    ++regenCount_;
    pixelsDirty_ = false;
}

void FlxText::drawFrame(bool force) {
    if (destroyed) return;
    // Comes before the test below, since taking over a tint can set pixelsDirty_.
    adoptTint();
    if (pixelsDirty_ || force || !graphic_) regenGraphic();
}

void FlxText::draw() {
    if (destroyed) return;
    drawFrame();
    FlxSprite::draw();
}

void FlxText::destroy() {
    if (destroyed) return;
    FlxSprite::destroy();
    layout_ = FontLayout();
    // Without a face lineHeight() returns 0.
    face_.reset();
}

// Scripts and tweens reach a text's format by these names; colours are 32-bit Ints as scripts see them.
REFLECT_CLASS(FlxText, "flixel.text.FlxText", "flixel.FlxSprite") {
    r.property(
        "text", [](FlxText& t) { return t.getText(); },
        [](FlxText& t, const Dynamic& v) { t.setText(v.toString()); });
    r.property(
        "size", [](FlxText& t) { return t.getSize(); },
        [](FlxText& t, const Dynamic& v) { t.setSize(v.toInt()); });
    r.property(
        "font", [](FlxText& t) { return t.getFont(); },
        [](FlxText& t, const Dynamic& v) { t.setFont(v.toString()); });
    // Opaque colours read as negative numbers because the top bit becomes the sign: 0xFFFFFFFF is
    // -1. Writing the same Int back restores the same bits.
    r.property(
        "color", [](FlxText& t) { return static_cast<int>(t.getColor()); },
        [](FlxText& t, const Dynamic& v) { t.setColor(static_cast<std::uint32_t>(v.toInt())); });
    r.property(
        "alignment", [](FlxText& t) { return FontStyles::alignToString(t.getAlignment()); },
        [](FlxText& t, const Dynamic& v) { t.setAlignment(FontStyles::alignFromString(v.toString())); });
    // Writing this also switches autoSize and wordWrap, so a script that wants other values for
    // those has to set them afterwards.
    r.property(
        "fieldWidth", [](FlxText& t) { return t.getFieldWidth(); },
        [](FlxText& t, const Dynamic& v) { t.setFieldWidth(v.toFloat()); });
    r.property(
        "autoSize", [](FlxText& t) { return t.getAutoSize(); },
        [](FlxText& t, const Dynamic& v) { t.setAutoSize(v.toBool()); });
    r.property(
        "wordWrap", [](FlxText& t) { return t.getWordWrap(); },
        [](FlxText& t, const Dynamic& v) { t.setWordWrap(v.toBool()); });
    r.property(
        "bold", [](FlxText& t) { return t.getBold(); },
        [](FlxText& t, const Dynamic& v) { t.setBold(v.toBool()); });
    r.property(
        "italic", [](FlxText& t) { return t.getItalic(); },
        [](FlxText& t, const Dynamic& v) { t.setItalic(v.toBool()); });
    r.property(
        "embedded", [](FlxText& t) { return t.getEmbedded(); },
        [](FlxText& t, const Dynamic& v) { t.setEmbedded(v.toBool()); });
    r.property(
        "borderStyle", [](FlxText& t) { return static_cast<int>(t.getBorderStyle()); },
        [](FlxText& t, const Dynamic& v) {
            int s = v.toInt();
            // The range is checked before the cast, so a number outside the enum leaves the
            // current style alone and reports false.
            if (s < 0 || s > static_cast<int>(FlxTextBorderStyle::OUTLINE_FAST)) return false;
            t.setBorderStyle(static_cast<FlxTextBorderStyle>(s));
            return true;
        });
    r.property(
        "borderColor", [](FlxText& t) { return static_cast<int>(t.getBorderColor()); },
        [](FlxText& t, const Dynamic& v) { t.setBorderColor(static_cast<std::uint32_t>(v.toInt())); });
    r.property(
        "borderSize", [](FlxText& t) { return t.getBorderSize(); },
        [](FlxText& t, const Dynamic& v) { t.setBorderSize(v.toFloat()); });
    r.property(
        "borderQuality", [](FlxText& t) { return t.getBorderQuality(); },
        [](FlxText& t, const Dynamic& v) { t.setBorderQuality(v.toFloat()); });
    // Both measures come from the layout and leave out the gutters, so they are smaller than the
    // sprite's own width and height.
    r.getter("textWidth", [](FlxText& t) { return t.textWidth(); });
    r.getter("textHeight", [](FlxText& t) { return t.textHeight(); });
}
