#pragma once
// A font file at one pixel size and style, with its glyphs cached: measuring or drawing the same
// text again costs no rasterisation. Faces are made and shared by the Font registry.

#include "core/Ref.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class FontFile;

// One rasterised glyph: an 8-bit coverage box placed relative to the pen on the baseline.
struct FontGlyph {
    int left = 0; // box left minus pen x
    int top = 0;  // baseline minus box top (positive = above the baseline)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class FontFace {
public:
    // A null file gives a face with plausible metrics and no glyphs (the last resort when even the
    // default font is missing).
    FontFace(Ref<FontFile> file, int size, bool bold = false, bool italic = false);

    int size() const { return pixelSize; }
    bool bold() const { return isBold; }
    bool italic() const { return isItalic; }
    const Ref<FontFile>& file() const { return fontFile; }

    // Distances from the baseline in pixels; a line is ascent + descent tall.
    double ascent() const { return asc; }
    double descent() const { return desc; }
    double lineHeight() const { return asc + desc; }

    // Unhinted advance of a character in pixels (fractional).
    double advance(char32_t codepoint);
    // The glyph drawn with its pen at a fraction phase/SUBPIXEL_PHASES of a pixel right of a whole pixel.
    const FontGlyph& glyph(char32_t codepoint, int phase = 0);

    // Glyph boxes rasterised so far by this face (the cache's misses).
    size_t rasterisedCount() const { return rasterised; }

    static constexpr int SUBPIXEL_PHASES = 4;

private:
    unsigned glyphIndex(char32_t codepoint);
    bool selectSize();

    Ref<FontFile> fontFile;
    int pixelSize;
    bool isBold;
    bool isItalic;
    double asc = 0;
    double desc = 0;
    double emboldenPixels = 0;
    size_t rasterised = 0;
    std::unordered_map<char32_t, unsigned> indices;
    std::unordered_map<char32_t, double> advances;
    std::unordered_map<std::uint64_t, FontGlyph> glyphs;
};
