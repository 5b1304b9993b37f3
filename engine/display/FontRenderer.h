#pragma once
// Draws a laid-out text with its border into an RGBA buffer the size of the text's bitmap. The
// bitmap is never enlarged for the border: copies beyond its edges are clipped, as is any part of
// the text past the field. The text starts 2 px in from the left and top (the gutter).

#include "display/FontStyles.h"

#include <cstdint>
#include <vector>

class FontLayout;

struct FontOffset {
    double x = 0;
    double y = 0;
    bool operator==(const FontOffset&) const = default;
};

struct FontRenderOptions {
    // Width lines are aligned in (the field less its gutters, or the text width when auto-sized).
    double alignWidth = 0;
    FlxTextAlign align = FlxTextAlign::LEFT;
    // 0xRRGGBB; the glyphs are opaque in it (their own alpha byte is ignored).
    std::uint32_t color = 0xFFFFFF;
    FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE;
    // 0xAARRGGBB.
    std::uint32_t borderColor = 0;
    double borderSize = 1;
    double borderQuality = 1;
    FontOffset shadowOffset{1, 1};
    // Colour channels multiplied by alpha in the output (what textures want) or left straight.
    bool premultiplied = true;
};

// Where the border copies go and where the text itself is drawn, relative to the layout position.
struct FontBorderPlan {
    std::vector<FontOffset> copies;
    FontOffset main;
};

class FontRenderer {
public:
    static constexpr double GUTTER = 2;

    // n = max(1, trunc(size * quality)) rings (quality clamped to 0..1), d = size / n apart:
    // SHADOW copies at (k*d, k*d), k = 1..n, the text at size*(1 - shadowOffset); OUTLINE 8 copies per
    // ring, OUTLINE_FAST the 4 diagonal ones; NONE (or size <= 0) none.
    static FontBorderPlan borderPlan(FlxTextBorderStyle style, double size, double quality,
                                     FontOffset shadowOffset);

    // Fills width * height RGBA pixels (rows of width * 4 bytes), transparent where nothing is drawn.
    static void render(const FontLayout& layout, const FontRenderOptions& options, int width, int height,
                       std::uint8_t* rgba);
    static std::vector<std::uint8_t> render(const FontLayout& layout, const FontRenderOptions& options,
                                            int width, int height);
};
