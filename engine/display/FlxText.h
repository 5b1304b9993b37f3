#pragma once
// A sprite showing a text drawn through FreeType. Changing the text or its format measures it again
// at once (so width, height and the hitbox are always current) and redraws the bitmap lazily, on the
// next draw or drawFrame(). The bitmap has a 2 px gutter on every side; borders are drawn inside it.

#include "display/FlxSprite.h"
#include "display/FontLayout.h"
#include "display/FontStyles.h"

#include <cstdint>
#include <optional>
#include <string>

class FontFace;

class FlxText : public FlxSprite {
public:
    // fieldWidth <= 0: as wide as the text, no word wrap; > 0: that wide, wrapping.
    FlxText(double x = 0, double y = 0, double fieldWidth = 0, const std::string& text = "", int size = 8,
            bool embeddedFont = true);

    const std::string& getText() const { return text_; }
    virtual FlxText& setText(const std::string& text);

    int getSize() const { return size_; }
    void setSize(int size);
    // A registered family name or a font file path; "" is the engine's default font.
    const std::string& getFont() const { return font_; }
    void setFont(const std::string& font);
    bool getEmbedded() const { return embedded_; }
    void setEmbedded(bool embedded) { embedded_ = embedded; }
    bool getBold() const { return bold_; }
    void setBold(bool bold);
    bool getItalic() const { return italic_; }
    void setItalic(bool italic);

    // The glyph colour (0xRRGGBB; its alpha byte is ignored), baked into the bitmap. A value written
    // to the sprite's `color` tint is taken over as the glyph colour before drawing.
    std::uint32_t getColor() const { return textColor_; }
    void setColor(std::uint32_t color);

    FlxTextAlign getAlignment() const { return alignment_; }
    void setAlignment(FlxTextAlign alignment);

    double getFieldWidth() const { return fieldWidth_; }
    // <= 0 turns on autoSize (and word wrap off); > 0 turns autoSize off and word wrap on.
    void setFieldWidth(double width);
    bool getAutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    bool getWordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);

    FlxTextBorderStyle getBorderStyle() const { return borderStyle_; }
    void setBorderStyle(FlxTextBorderStyle style) {
        setBorderStyle(style, borderColor_, borderSize_, borderQuality_);
    }
    // Sets all four border settings (color 0xAARRGGBB).
    FlxText& setBorderStyle(FlxTextBorderStyle style, std::uint32_t color, double size = 1,
                            double quality = 1);
    std::uint32_t getBorderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t color);
    double getBorderSize() const { return borderSize_; }
    void setBorderSize(double size);
    // 0..1; copies per pixel of border size.
    double getBorderQuality() const { return borderQuality_; }
    void setBorderQuality(double quality);
    FlxPoint getShadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const FlxPoint& offset);

    // font "" = the default; alignment unset keeps the current one.
    FlxText& setFormat(const std::string& font = "", int size = 8, std::uint32_t color = 0xFFFFFFFF,
                       std::optional<FlxTextAlign> alignment = std::nullopt,
                       FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE,
                       std::uint32_t borderColor = 0, bool embeddedFont = true);

    // What a text field reports: the widest line, the sum of line heights, the line count.
    double textWidth() const { return layout_.textWidth(); }
    double textHeight() const { return layout_.textHeight(); }
    int numLines() const { return static_cast<int>(layout_.lines().size()); }
    double lineHeight() const;
    const FontLayout& layout() const { return layout_; }

    // Redraws the bitmap now if the text changed since the last drawing (or always with force).
    void drawFrame(bool force = false);
    // How many times the bitmap was drawn (a text that did not change is never redrawn).
    int regenerations() const { return regenCount_; }

    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.text.FlxText"; }

    // Space between the bitmap's edge and the text, on every side.
    static constexpr double GUTTER = 2;
    // Largest bitmap side drawn; a larger text is cut off there. Room for a long scrolling text (the
    // credits roll is over 5,000 px tall); the renderer tiles what the GL texture limit cannot take,
    // and a square of this side is still within the bitmap's pixel budget.
    static constexpr int MAX_BITMAP_SIDE = 8192;

protected:
    // Lays the text out again and resizes the hitbox when the bitmap size changes; the pixels are
    // redone by the next drawFrame().
    void invalidate();
    void regenGraphic();
    void adoptTint();

    std::string text_;
    int size_ = 8;
    std::string font_;
    bool embedded_ = true;
    bool bold_ = false;
    bool italic_ = false;
    std::uint32_t textColor_ = 0xFFFFFFFF;
    FlxTextAlign alignment_ = FlxTextAlign::LEFT;
    double fieldWidth_ = 0;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    FlxTextBorderStyle borderStyle_ = FlxTextBorderStyle::NONE;
    std::uint32_t borderColor_ = 0;
    double borderSize_ = 1;
    double borderQuality_ = 1;
    FlxPoint shadowOffset_{1, 1};

    Ref<FontFace> face_;
    // The graphic this text made for itself (another one loaded over it is replaced on redraw).
    WeakRef<FlxGraphic> ownGraphic_;
    FontLayout layout_;
    int bitmapWidth_ = 0;
    int bitmapHeight_ = 0;
    bool pixelsDirty_ = true;
    int regenCount_ = 0;
    bool constructing_ = true;
    bool clampTraced_ = false;
};
