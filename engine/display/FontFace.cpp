/*
 * Measures and rasterises the glyphs of one font file through FreeType and keeps the results per
 * character. The FT_Face belongs to the FontFile and is shared by faces of other sizes and styles,
 * so its current size and transform are shared state: selectSize() runs before metrics, advances
 * or glyphs are read, and glyph() clears its transform after loading. Lookups go to the caches
 * first, and failures are cached like results.
 */
#include "display/FontFace.h"

#include "display/FontFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Slant of the synthetic italic (x += y * SHEAR).
constexpr double ITALIC_SHEAR = 0.2;
} // namespace

FontFace::FontFace(Ref<FontFile> file, int size, bool bold, bool italic)
    : fontFile(std::move(file)), pixelSize(std::max(1, size)), isBold(bold), isItalic(italic) {
    if (isBold) emboldenPixels = pixelSize / 24.0;
    FT_Face face = fontFile ? fontFile->face() : nullptr;
    if (face && selectSize()) {
        if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
            // Font units scaled to pixels without rounding: an ascender of 1900 in a 2048-unit em
            // gives 14.84 at size 16. FreeType's descender is negative below the baseline, hence
            // the sign change.
            asc = static_cast<double>(face->ascender) * pixelSize / face->units_per_EM;
            desc = -static_cast<double>(face->descender) * pixelSize / face->units_per_EM;
        } else {
            asc = face->size->metrics.ascender / 64.0;
            desc = -face->size->metrics.descender / 64.0;
        }
    }
    // Also reached with no file or no selectable size, so a line never has zero height.
    if (asc + desc <= 0) {
        asc = pixelSize * 0.8;
        desc = pixelSize * 0.2;
    }
}

bool FontFace::selectSize() {
    FT_Face face = fontFile ? fontFile->face() : nullptr;
    if (!face) return false;
    if (FT_IS_SCALABLE(face)) return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
    // Bitmap-only fonts: the strike nearest to the asked size.
    int best = 0;
    // On a tie the earlier strike stays: asked for 12, strikes of 8 and 16 in that order give 8.
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        if (std::abs(face->available_sizes[i].height - pixelSize) <
            std::abs(face->available_sizes[best].height - pixelSize))
            best = i;
    }
    return face->num_fixed_sizes > 0 && FT_Select_Size(face, best) == 0;
}

unsigned FontFace::glyphIndex(char32_t codepoint) {
    auto it = indices.find(codepoint);
    if (it != indices.end()) return it->second;
    FT_Face face = fontFile ? fontFile->face() : nullptr;
    unsigned index = face ? FT_Get_Char_Index(face, codepoint) : 0;
    indices.emplace(codepoint, index);
    return index;
}

double FontFace::advance(char32_t codepoint) {
    auto it = advances.find(codepoint);
    if (it != advances.end()) return it->second;
    double value = 0;
    FT_Face face = fontFile ? fontFile->face() : nullptr;
    if (face && selectSize()) {
        unsigned index = glyphIndex(codepoint);
        if (FT_IS_SCALABLE(face)) {
            FT_Fixed adv = 0;
            if (FT_Get_Advance(face, index, FT_LOAD_NO_HINTING, &adv) == 0) value = adv / 65536.0;
        } else if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            value = face->glyph->advance.x / 64.0;
        }
        // Matches the outline widening in glyph(). Characters with no advance, such as combining
        // marks, stay at zero so they still sit on the letter before.
        if (value > 0) value += emboldenPixels;
    } else {
        value = codepoint == U' ' ? pixelSize * 0.3 : pixelSize * 0.6;
    }
    advances.emplace(codepoint, value);
    return value;
}

const FontGlyph& FontFace::glyph(char32_t codepoint, int phase) {
    phase = std::clamp(phase, 0, SUBPIXEL_PHASES - 1);
    // The phase sits in the low byte: 'A' (0x41) at phase 2 has key 0x4102.
    std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 8) | static_cast<std::uint64_t>(phase);
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    // The empty entry is stored before the steps that can fail, so a failed glyph is not tried
    // again. References into an unordered_map survive rehashing, so glyphs returned earlier stay
    // valid as others are added.
    FontGlyph& out = glyphs[key];
    FT_Face face = fontFile ? fontFile->face() : nullptr;
    if (!face || !selectSize()) return out;
    ++rasterised;
    unsigned index = glyphIndex(codepoint);
    bool scalable = FT_IS_SCALABLE(face);
    if (scalable) {
        FT_Matrix shear{0x10000, isItalic ? static_cast<FT_Fixed>(ITALIC_SHEAR * 0x10000) : 0, 0, 0x10000};
        // In 64ths of a pixel: phase 3 of 4 shifts the outline by 48, or 0.75 pixel. Bitmap
        // strikes take neither shift nor slant.
        FT_Vector delta{phase * 64 / SUBPIXEL_PHASES, 0};
        FT_Set_Transform(face, &shear, &delta);
    }
    FT_Error err =
        FT_Load_Glyph(face, index, scalable ? (FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) : FT_LOAD_DEFAULT);
    if (scalable) FT_Set_Transform(face, nullptr, nullptr);
    if (err != 0) return out;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (isBold) {
            auto strength = static_cast<FT_Pos>(std::lround(emboldenPixels * 64));
            FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    }
    const FT_Bitmap& bmp = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bmp.width);
    out.height = static_cast<int>(bmp.rows);
    // Copied out because the next load on the shared face overwrites the slot. The copy is packed,
    // while the source rows are pitch bytes apart.
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bmp.buffer + static_cast<std::ptrdiff_t>(y) * bmp.pitch;
        std::uint8_t* dst = out.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        for (int x = 0; x < out.width; ++x) {
            // Mono rows hold eight pixels a byte, leftmost in the high bit: x = 10 tests 0x20 of
            // byte 1. BGRA gives up just its alpha.
            if (bmp.pixel_mode == FT_PIXEL_MODE_MONO)
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bmp.pixel_mode == FT_PIXEL_MODE_GRAY)
                dst[x] = row[x];
            else if (bmp.pixel_mode == FT_PIXEL_MODE_BGRA)
                dst[x] = row[x * 4 + 3];
        }
    }
    return out;
}
