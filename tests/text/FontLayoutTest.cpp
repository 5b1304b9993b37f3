/*
 * Pins down how text becomes lines and glyphs, from UTF-8 decoding through wrapping and measuring
 * to the rasterised pixels. Font::face() hands out a shared face for a file and size, FontLayout
 * splits a string using that face's advances, and the face keeps the glyphs it has drawn. The
 * expected sizes come from the DejaVu fonts' own units, scaled as units * size / 2048, and from a
 * small bitmap font in the fixtures. Faces outlive a test, so one that starts counting drawn
 * glyphs clears the cache first.
 */
#include "display/Font.h"
#include "display/FontFace.h"
#include "display/FontLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// DejaVu Sans Mono: every character 1233 of 2048 units wide; both DejaVu faces are 1901 + 483 tall.
constexpr double MONO_ADVANCE_16 = 1233.0 * 16 / 2048;
// 2384 units at size 16 make 18.625 px per line.
constexpr double LINE_16 = (1901.0 + 483.0) * 16 / 2048;

// Narrows each code point to one char, so it suits ASCII lines only.
std::string lineText(const FontLayoutLine& line) {
    std::string s;
    for (const auto& g : line.glyphs) s += static_cast<char>(g.codepoint);
    return s;
}

std::vector<std::string> linesOf(const FontLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines()) out.push_back(lineText(line));
    return out;
}

} // namespace

// Spaces at a wrap stay with the line they end, even past the limit: "aaaa" with its six spaces is
// 96.3 px wide in a field of 80. A word longer than a line is cut after eight characters. A
// carriage return with a line feed counts as one break, and a trailing break opens an empty last
// line, whereas an empty text has no lines at all.
TEST(FontLayout, BreaksLinesAndWrapsAtSpacesOrInsideLongWords) {
    struct Case {
        const char* text;
        double wrap;
        std::vector<std::string> lines;
    };
    // At size 16 and a wrap width of 80, eight mono characters fit on a line (77.1 px), nine do not.
    const Case cases[] = {
        {"aaa bbb ccc", 80, {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"abcdefghijkl", 80, {"abcdefgh", "ijkl"}},
        {"aaaa      bbbb", 80, {"aaaa      ", "bbbb"}},
        {"aa bb\ncc", 80, {"aa bb", "cc"}},
        {"a\r\nb\rc", 0, {"a", "b", "c"}},
        {"a\n", 0, {"a", ""}},
        {"\n\n", 0, {"", "", ""}},
        {"", 80, {}},
        {"abc defghijklmnop q", 80, {"abc ", "defghijk", "lmnop q"}},
    };
    auto face = Font::face(MONO, 16);
    for (const auto& c : cases) {
        FontLayout layout(face, c.text, c.wrap);
        EXPECT_EQ(linesOf(layout), c.lines) << '"' << c.text << "\" at " << c.wrap;
        // Empty lines count towards the height: two bare line breaks make 3 * 18.625 = 55.875 px,
        // while an empty text is 0 px high.
        EXPECT_DOUBLE_EQ(layout.textHeight(), LINE_16 * static_cast<double>(c.lines.size())) << c.text;
    }
}

TEST(FontLayout, MeasuresWidthWithoutHangingSpacesOnWrappedLines) {
    auto face = Font::face(MONO, 16);
    FontLayout wrapped(face, "aaa bbb ccc", 80);
    ASSERT_EQ(wrapped.lines().size(), 2u);
    // The line holds eight characters, but the hanging space is left out: 7 * 9.6328125 = 67.43
    // px.
    EXPECT_NEAR(wrapped.lines()[0].width, 7 * MONO_ADVANCE_16, 1e-9);
    EXPECT_NEAR(wrapped.textWidth(), 7 * MONO_ADVANCE_16, 1e-9);
    EXPECT_TRUE(wrapped.lines()[0].wrapped);
    EXPECT_FALSE(wrapped.lines()[1].wrapped);
    // The break is the index of the space itself, 7, not that of the word after it, 8.
    EXPECT_EQ(wrapped.wrapBreaks(), std::vector<size_t>{7});

    // Trailing spaces of a line that is not wrapped are part of its width.
    FontLayout plain(face, "ab  ", 0);
    EXPECT_NEAR(plain.textWidth(), 4 * MONO_ADVANCE_16, 1e-9);
    EXPECT_DOUBLE_EQ(plain.lines()[0].top, 0.0);
    FontLayout two(face, "a\nb", 0);
    EXPECT_DOUBLE_EQ(two.lines()[1].top, LINE_16);
}

TEST(FontLayout, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"ab", U"ab"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC!", U"\u20AC!"},
        {"\xF0\x9F\x8E\xB5", U"\U0001F3B5"},
        {"\xC3", U"\uFFFD"},                     // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"\xFFx", U"\uFFFDx"},
    };
    // Each rejected byte gives a replacement character of its own, so the three bytes of the
    // surrogate give three.
    for (const auto& c : cases) EXPECT_EQ(FontLayout::decodeUtf8(c.in), c.out) << c.in;
    const std::u32string all = U"a\u00E9\u20AC\U0001F3B5";
    // One character of each encoded length, from one to four bytes, must survive both directions.
    EXPECT_EQ(FontLayout::decodeUtf8(FontLayout::encodeUtf8(all)), all);
}

TEST(FontFace, HasDejaVuMetricsAndCachesGlyphs) {
    auto face = Font::face(Font::DEFAULT_FONT_FAMILY, 16);
    EXPECT_NEAR(face->ascent(), 1901.0 * 16 / 2048, 1e-9);
    EXPECT_NEAR(face->lineHeight(), LINE_16, 1e-9);
    // The default face is proportional: its "a" is 1255 units, or 9.80 px here, not the 1233 of
    // the mono font.
    EXPECT_NEAR(face->advance(U'a'), 1255.0 * 16 / 2048, 1e-9);

    // Faces live for the process: forget them so this one has rasterised nothing yet, whatever ran
    // before.
    Font::clearCache();
    auto fresh = Font::face(MONO, 23);
    EXPECT_EQ(fresh, Font::face(MONO, 23)) << "one face per file and size";
    const FontGlyph& g = fresh->glyph(U'W');
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.top, 0);
    size_t after = fresh->rasterisedCount();
    fresh->glyph(U'W');
    EXPECT_EQ(fresh->rasterisedCount(), after);
    fresh->glyph(U'W', 2);
    EXPECT_EQ(fresh->rasterisedCount(), after + 1) << "another sub-pixel phase is another glyph";
}

TEST(FontFace, BitmapFontsUseTheirNearestStrikeAndKeepHardPixels) {
    const std::string tiny = std::string(VELMORA_FIXTURES) + "/text/tiny.bdf";
    EXPECT_EQ(Font::registerFont(tiny), "Velmora Tiny");
    // Both sizes expect the same numbers: the strike is used as it is, so asking for 16 still
    // gives glyphs 8 rows high.
    for (int size : {8, 16}) {
        auto face = Font::face("Velmora Tiny", size);
        ASSERT_TRUE(face->file()) << size;
        EXPECT_DOUBLE_EQ(face->ascent(), 7) << size;
        EXPECT_DOUBLE_EQ(face->descent(), 1) << size;
        EXPECT_DOUBLE_EQ(face->advance(U'A'), 6) << size;
        const FontGlyph& a = face->glyph(U'A');
        ASSERT_EQ(a.width, 6);
        ASSERT_EQ(a.height, 8);
        EXPECT_EQ(a.top, 7);
        // Top row 0x20: one pixel, fully on, at x = 2.
        std::vector<int> top(a.coverage.begin(), a.coverage.begin() + 6);
        EXPECT_EQ(top, (std::vector<int>{0, 0, 255, 0, 0, 0}));
    }
    // Two glyphs of 6 px make 12 and fit in 13; the space after them hangs, and the last A moves
    // to the next line.
    FontLayout layout(Font::face("Velmora Tiny", 8), "AA A", 13);
    EXPECT_EQ(linesOf(layout), (std::vector<std::string>{"AA ", "A"}));
}

namespace {
// Mean ink column of one row of a glyph box.
double inkCentre(const FontGlyph& g, int row) {
    // Weights each column by its coverage, so the row {0, 0, 255, 0, 0, 0} gives 2. A row without
    // ink gives -1, which no inked row can give.
    double sum = 0, weight = 0;
    for (int x = 0; x < g.width; ++x) {
        double c =
            g.coverage[static_cast<size_t>(row) * static_cast<size_t>(g.width) + static_cast<size_t>(x)];
        sum += c * x;
        weight += c;
    }
    return weight > 0 ? sum / weight : -1;
}
} // namespace

TEST(FontFace, SyntheticBoldWidensAndItalicLeansWithoutTouchingUpright) {
    auto italic = Font::face(MONO, 30, false, true);
    auto bold = Font::face(MONO, 30, true, false);
    auto upright = Font::face(MONO, 30);
    EXPECT_NE(italic, upright);
    const FontGlyph& slanted = italic->glyph(U'I');
    const FontGlyph& straight = upright->glyph(U'I');
    ASSERT_GT(slanted.height, 4);
    ASSERT_GT(straight.height, 4);
    // Row 0 is the top of the glyph, so a slant to the right puts its ink more than 2 px to the
    // right of the bottom row's.
    EXPECT_GT(inkCentre(slanted, 0) + slanted.left, inkCentre(slanted, slanted.height - 1) + slanted.left + 2)
        << "italic leans right";
    EXPECT_NEAR(inkCentre(straight, 0), inkCentre(straight, straight.height - 1), 0.5)
        << "upright stays upright";
    // The bold face advances 30 / 24 = 1.25 px further than the upright one, so thickened glyphs
    // keep their spacing.
    EXPECT_NEAR(bold->advance(U'I'), upright->advance(U'I') + 30.0 / 24, 1e-9);
    EXPECT_GT(bold->glyph(U'I').width, straight.width);
}
