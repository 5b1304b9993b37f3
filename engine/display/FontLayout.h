#pragma once
// Line layout of a text in one face: "\n" (and "\r", "\r\n") break lines; with a wrap width, lines
// also break after the last space that fits, and a word wider than the whole width is cut between
// characters. Positions are unhinted and fractional, relative to each line's start.

#include "core/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class FontFace;

struct FontLayoutGlyph {
    char32_t codepoint = 0;
    double x = 0;
    double advance = 0;
    bool space = false;
    size_t source = 0; // index of the character in the decoded text
};

struct FontLayoutLine {
    std::vector<FontLayoutGlyph> glyphs;
    // Up to the last visible glyph on a wrapped line (the hanging spaces do not count), else the whole line.
    double width = 0;
    double top = 0;
    double height = 0;
    // Ended by word wrap rather than by a line break or the end of the text.
    bool wrapped = false;
};

class FontLayout {
public:
    FontLayout() = default;
    // wrapWidth <= 0: no word wrap.
    FontLayout(Ref<FontFace> face, std::string_view utf8, double wrapWidth);

    const std::vector<FontLayoutLine>& lines() const { return lineList; }
    const Ref<FontFace>& face() const { return fontFace; }
    // The widest line; the sum of the line heights (0 for an empty text).
    double textWidth() const { return width; }
    double textHeight() const { return height; }
    // Indices (in the decoded text) of the spaces after which word wrap broke a line.
    std::vector<size_t> wrapBreaks() const;

    // UTF-8 to code points; each malformed byte becomes U+FFFD.
    static std::u32string decodeUtf8(std::string_view utf8);
    static std::string encodeUtf8(std::u32string_view text);

    // Spaces a tab stands for.
    static constexpr int TAB_SPACES = 4;

private:
    Ref<FontFace> fontFace;
    std::vector<FontLayoutLine> lineList;
    double width = 0;
    double height = 0;
};
