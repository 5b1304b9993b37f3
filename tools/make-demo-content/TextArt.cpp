/*
 * Turns a string into a canvas in two passes: the first places the glyphs along a pen line and
 * measures their extent, the second gathers their coverage in one mask. That mask is painted last,
 * over a widened copy of itself in the outline colour. If the constructor could not load the font,
 * there is no face and render returns a small canvas without text.
 */
#include "TextArt.h"

#include "display/FontFace.h"
#include "display/FontFile.h"

#include <algorithm>
#include <cmath>

TextArt::TextArt(const std::string& fontPath, int pixelSize) {
    std::string error;
    file = FontFile::load(fontPath, error);
    if (file) face = make<FontFace>(file, pixelSize);
}

TextArt::~TextArt() = default;

Canvas TextArt::render(const std::string& text, std::uint32_t fill, std::uint32_t outline, int outlineWidth,
                       int pad) {
    if (!face) return Canvas(8, 8);
    // Only ASCII is drawn here, one byte per character.
    double penX = 0;
    // A right edge of at least 1 keeps the width positive for empty text.
    int minLeft = 0, maxRight = 1;
    struct Placed {
        const FontGlyph* glyph;
        int x;
    };
    // Holds pointers into the face, so a glyph must stay where it is while later ones are fetched.
    std::vector<Placed> placed;
    for (char c : text) {
        const FontGlyph& g = face->glyph(char32_t(static_cast<unsigned char>(c)));
        int x = int(std::floor(penX));
        placed.push_back({&g, x});
        minLeft = std::min(minLeft, x + g.left);
        maxRight = std::max(maxRight, x + g.left + g.width);
        penX += face->advance(char32_t(static_cast<unsigned char>(c)));
    }
    // A trailing space has advance but no pixels, so the pen position counts too.
    maxRight = std::max(maxRight, int(std::ceil(penX)));
    int margin = outlineWidth + pad;
    int ascent = int(std::ceil(face->ascent())), descent = int(std::ceil(face->descent()));
    Canvas out(maxRight - minLeft + 2 * margin, ascent + descent + 2 * margin);
    int baseline = margin + ascent;
    // The glyphs' coverage in one mask; the outline is that mask grown by a disc.
    int w = out.width(), h = out.height();
    std::vector<std::uint8_t> fillMask(size_t(w) * h, 0);
    for (const Placed& p : placed) {
        // Subtracting minLeft makes room for overhang: with minLeft -2 and margin 5, the leftmost
        // glyph starts at column 5.
        int ox = margin - minLeft + p.x + p.glyph->left, oy = baseline - p.glyph->top;
        for (int gy = 0; gy < p.glyph->height; ++gy)
            for (int gx = 0; gx < p.glyph->width; ++gx) {
                int x = ox + gx, y = oy + gy;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                std::uint8_t& m = fillMask[size_t(y) * w + x];
                // Taking the maximum keeps overlapping glyphs from overflowing a byte.
                m = std::max(m, p.glyph->coverage[size_t(gy) * p.glyph->width + gx]);
            }
    }
    if (outlineWidth > 0) {
        std::vector<std::uint8_t> grownMask(fillMask.size(), 0);
        for (int dy = -outlineWidth; dy <= outlineWidth; ++dy)
            for (int dx = -outlineWidth; dx <= outlineWidth; ++dx) {
                // For width 2, offset (2, 0) is inside the disc and (2, 1) is not, as 5 exceeds 4.
                if (dx * dx + dy * dy > outlineWidth * outlineWidth) continue;
                // These bounds keep y + dy within the mask: dy -2 starts at row 2, dy 2 stops
                // before row h - 2.
                for (int y = std::max(0, -dy); y < std::min(h, h - dy); ++y)
                    for (int x = std::max(0, -dx); x < std::min(w, w - dx); ++x) {
                        std::uint8_t v = fillMask[size_t(y + dy) * w + x + dx];
                        std::uint8_t& g = grownMask[size_t(y) * w + x];
                        if (v > g) g = v;
                    }
            }
        out.coverage(grownMask, w, h, 0, 0, outline);
    }
    out.coverage(fillMask, w, h, 0, 0, fill);
    return out;
}
