/*
 * Renders short strings into RGBA bitmaps and checks them by reading pixels back. A test builds a
 * layout from a face, fills in render options and draws; the helpers then reduce the bitmap to
 * single channels or to the span of inked columns. Expected positions are computed from the face's
 * own advance and the layout's line widths plus a 2 pixel gutter, with a tolerance of a pixel for
 * antialiasing. Border geometry is first tested as a plain list of offsets, without a bitmap, and
 * later through its effect on colour and alpha.
 */
#include "display/Font.h"
#include "display/FontFace.h"
#include "display/FontLayout.h"
#include "display/FontRenderer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Loaded by absolute path, so the tests that draw need this font installed there.
const std::string MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Pixels are stored row by row, four bytes each, with alpha as channel 3. In a 16 wide image,
    // at(1, 2, 3) reads byte (2 * 16 + 1) * 4 + 3 = 135. There is no bounds check, so callers must
    // keep x and y inside the image.
    std::uint8_t at(int x, int y, int channel) const {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(channel)];
    }
};

Image draw(const FontLayout& layout, const FontRenderOptions& options, int width, int height) {
    return {width, height, FontRenderer::render(layout, options, width, height)};
}

// Leftmost and rightmost columns with any alpha.
std::pair<int, int> inkColumns(const Image& img) {
    // These start values make the first inked pixel replace both. A blank image returns {width,
    // -1}, so the right end lies left of the left end.
    int lo = img.width, hi = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y, 3) > 0) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
}

} // namespace

TEST(FontRenderer, BorderPlanHasOneRingPerStepOfSizeTimesQuality) {
    using S = FlxTextBorderStyle;
    struct Case {
        S style;
        double size;
        double quality;
        size_t copies;
        double farthest;
    };
    // An outline has 8 copies per ring, and the ring count is size times quality, truncated but at
    // least 1. Size 2.4 gives 2 rings and 16 copies; size 3 at quality 0.5 gives 1.5, so 1 ring
    // and 8 copies. The outermost ring still sits at the full size, whatever the quality. A shadow
    // has one copy per step instead, and a size of 0 or less gives none.
    const Case cases[] = {
        {S::OUTLINE, 1, 1, 8, 1},      {S::OUTLINE, 2, 1, 16, 2},
        {S::OUTLINE, 2.4, 1, 16, 2.4}, {S::OUTLINE, 1.25, 1, 8, 1.25},
        {S::OUTLINE, 3, 0.5, 8, 3},    {S::OUTLINE, 4, 3, 32, 4}, // quality clamped to 1
        {S::OUTLINE, 2, 0, 8, 2},      {S::OUTLINE_FAST, 2, 1, 8, 2},
        {S::SHADOW, 2, 1, 2, 2},       {S::SHADOW, 0.5, 1, 1, 0.5},
        {S::NONE, 2, 1, 0, 0},         {S::OUTLINE, 0, 1, 0, 0},
        {S::OUTLINE, -1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        FontBorderPlan plan = FontRenderer::borderPlan(c.style, c.size, c.quality, {1, 1});
        std::string what = "style " + std::to_string(static_cast<int>(c.style)) + " size " +
                           std::to_string(c.size) + " quality " + std::to_string(c.quality);
        // The style and numbers go into the message because the rows share one assertion and could
        // not be told apart otherwise.
        ASSERT_EQ(plan.copies.size(), c.copies) << what;
        double far = 0;
        // Distance is the larger of the two axes, not the diagonal length, so a corner copy at (2,
        // 2) counts as 2.
        for (const auto& o : plan.copies) far = std::max({far, std::abs(o.x), std::abs(o.y)});
        EXPECT_NEAR(far, c.farthest, 1e-9) << what;
        EXPECT_EQ(plan.main, (FontOffset{0, 0})) << what;
        if (c.style == S::OUTLINE_FAST) {
            for (const auto& o : plan.copies) EXPECT_EQ(std::abs(o.x), std::abs(o.y)) << "diagonals only";
        }
    }
    FontBorderPlan shadow = FontRenderer::borderPlan(S::SHADOW, 3, 1, {1, 1});
    EXPECT_EQ(shadow.copies, (std::vector<FontOffset>{{1, 1}, {2, 2}, {3, 3}}));
    // Another shadow offset moves the text itself; the copies stay where they are.
    FontBorderPlan moved = FontRenderer::borderPlan(S::SHADOW, 2, 1, {0.5, -1});
    // The text moves by (1 - offset) * size on each axis: (1 - 0.5) * 2 = 1 and (1 + 1) * 2 = 4.
    // With the offset {1, 1} used above this is zero.
    EXPECT_EQ(moved.main, (FontOffset{1, 4}));
    EXPECT_EQ(moved.copies.size(), 2u);
}

TEST(FontRenderer, AlignsLinesInTheFieldAfterTheGutter) {
    auto face = Font::face(MONO, 16);
    FontLayout one(face, "I", 0);
    double adv = face->advance(U'I');
    struct Case {
        FlxTextAlign align;
        double inkCentre;
    };
    // The mono "I" is drawn centred in its advance.
    const Case cases[] = {{FlxTextAlign::LEFT, 2 + adv / 2},
                          {FlxTextAlign::CENTER, 2 + 50.0},
                          {FlxTextAlign::RIGHT, 2 + 100 - adv / 2}};
    for (const auto& c : cases) {
        FontRenderOptions options;
        options.alignWidth = 100;
        options.align = c.align;
        // The bitmap is 104 wide: the 100 pixel field plus 2 pixels of gutter on each side.
        auto [lo, hi] = inkColumns(draw(one, options, 104, 24));
        // Column n covers n to n + 1, hence the + 1: ink in columns 5 to 8 spans 5 to 9 and is
        // centred on 7.
        EXPECT_NEAR((lo + hi + 1) / 2.0, c.inkCentre, 1.0) << static_cast<int>(c.align);
    }

    // Justified: a wrapped line is stretched to the field's right edge, the paragraph's last line is not.
    FontLayout para(face, "aa bb cc dd", 80);
    // Must stop here on failure, since lines()[0] is read below and firstLine assumes the wrap
    // falls after "cc".
    ASSERT_EQ(para.lines().size(), 2u);
    FontRenderOptions left;
    left.alignWidth = 80;
    FontRenderOptions justify = left;
    justify.align = FlxTextAlign::JUSTIFY;
    // The slack that justification has to spread over the first line, which moves its last glyph
    // right by the same amount.
    double stretch = 80 - para.lines()[0].width;
    FontLayout firstLine(face, "aa bb cc", 0);
    FontLayout lastLine(face, "dd", 80);
    EXPECT_NEAR(inkColumns(draw(para, justify, 84, 20)).second,
                inkColumns(draw(firstLine, left, 84, 20)).second + stretch, 1.0);
    // "dd" is the paragraph's last line as well as its first, so both alignments must ink the same
    // columns.
    EXPECT_EQ(inkColumns(draw(lastLine, justify, 84, 20)), inkColumns(draw(lastLine, left, 84, 20)));
}

TEST(FontRenderer, BakesOpaqueTextColourAndLayersATranslucentBorderOnce) {
    auto face = Font::face(MONO, 16);
    FontLayout layout(face, "#", 0);
    FontRenderOptions options;
    options.alignWidth = layout.textWidth();
    options.color = 0x00FF0000; // the alpha byte of the text colour is ignored
    options.borderStyle = FlxTextBorderStyle::OUTLINE;
    options.borderColor = 0x800000FF;
    options.borderSize = 2;
    Image img = draw(layout, options, 16, 24);
    int maxTextAlpha = 0, maxBorderAlpha = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            int r = img.at(x, y, 0), b = img.at(x, y, 2), a = img.at(x, y, 3);
            EXPECT_EQ(img.at(x, y, 1), 0);
            EXPECT_LE(std::max(r, b), a) << "premultiplied";
            // Pixels without blue have no border showing. Where red also equals alpha the pixel is
            // pure premultiplied text colour, and inside the strokes it must reach 255 although
            // the colour's alpha byte is 0.
            if (b == 0) maxTextAlpha = std::max(maxTextAlpha, r == a ? a : 0);
            // Pixels without red lie outside the glyph. Empty ones pass this test too, but their
            // alpha of 0 cannot raise the maximum.
            if (r == 0) maxBorderAlpha = std::max(maxBorderAlpha, a);
        }
    }
    EXPECT_EQ(maxTextAlpha, 255);
    // Up to 16 copies overlap around the glyph; the layer's alpha is applied once.
    EXPECT_NEAR(maxBorderAlpha, 128, 1);

    // With straight alpha the blue byte stays 255 at whatever coverage; premultiplied it would be
    // scaled down to about 128 here.
    options.premultiplied = false;
    Image straight = draw(layout, options, 16, 24);
    bool sawBorder = false;
    for (int y = 0; y < straight.height; ++y)
        for (int x = 0; x < straight.width; ++x)
            if (straight.at(x, y, 0) == 0 && straight.at(x, y, 3) > 0) {
                ASSERT_EQ(straight.at(x, y, 2), 255) << "straight alpha keeps the full border colour";
                sawBorder = true;
            }
    // Guards against the loop passing because it found no border pixel to check.
    EXPECT_TRUE(sawBorder);
}

TEST(FontRenderer, ClipsBordersToTheBitmapWithoutGrowingIt) {
    auto face = Font::face(MONO, 16);
    FontLayout layout(face, "M", 0);
    FontRenderOptions options;
    options.alignWidth = layout.textWidth();
    options.borderStyle = FlxTextBorderStyle::SHADOW;
    options.borderColor = 0xFF000000;
    // One copy per step would put offsets up to (1000, 1000) against a 14 by 23 bitmap, so nearly
    // all of them land outside it.
    options.borderSize = 1000; // copies far outside the bitmap: only the in-reach ones are drawn
    options.borderQuality = 1;
    Image img = draw(layout, options, 14, 23);
    EXPECT_EQ(img.rgba.size(), 14u * 23u * 4u);
    // The top-left gutter stays clear: shadow copies only go right and down.
    EXPECT_EQ(img.at(0, 0, 3), 0);
    EXPECT_EQ(img.at(1, 1, 3), 0);
    // Zero-sized or negative targets draw nothing and do not fail.
    EXPECT_TRUE(FontRenderer::render(layout, options, 0, 10).empty());
}
