#include "display/FontRenderer.h"

#include "display/FontFace.h"
#include "display/FontLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The text's coverage, drawn once with room around it so that shifted copies can read past the
// bitmap's edges.
struct Mask {
    int pad = 0;
    int width = 0; // padded
    int height = 0;
    std::vector<float> value;
    // Per padded row, the inked columns [rowMin, rowMax] (rowMin > rowMax: none), so copies of a short
    // text in a wide field only touch the pixels near it.
    std::vector<int> rowMin;
    std::vector<int> rowMax;

    float at(int x, int y) const {
        return value[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

void drawMask(Mask& mask, const FontLayout& layout, const FontRenderOptions& options, int width, int height,
              int pad) {
    mask.pad = pad;
    mask.width = width + 2 * pad;
    mask.height = height + 2 * pad;
    mask.value.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0.0f);
    mask.rowMin.assign(static_cast<size_t>(mask.height), mask.width);
    mask.rowMax.assign(static_cast<size_t>(mask.height), -1);
    const Ref<FontFace>& face = layout.face();
    if (!face) return;
    const auto& lines = layout.lines();
    for (size_t li = 0; li < lines.size(); ++li) {
        const FontLayoutLine& line = lines[li];
        double extra = std::max(0.0, options.alignWidth - line.width);
        double startX = 0;
        double perSpace = 0;
        switch (options.align) {
        case FlxTextAlign::CENTER:
            startX = extra / 2;
            break;
        case FlxTextAlign::RIGHT:
            startX = extra;
            break;
        case FlxTextAlign::JUSTIFY:
            // Only lines that wrap are stretched; a paragraph's last line stays left.
            if (line.wrapped) {
                int spaces = 0;
                double lastVisible = 0;
                for (const auto& g : line.glyphs)
                    if (!g.space) lastVisible = g.x;
                for (const auto& g : line.glyphs)
                    if (g.space && g.x < lastVisible) ++spaces;
                if (spaces > 0) perSpace = extra / spaces;
            }
            break;
        case FlxTextAlign::LEFT:
            break;
        }
        int baseline = static_cast<int>(std::lround(FontRenderer::GUTTER + line.top + face->ascent()));
        int spacesSeen = 0;
        for (const auto& g : line.glyphs) {
            if (g.space) {
                ++spacesSeen;
                continue;
            }
            double penX = FontRenderer::GUTTER + startX + g.x + perSpace * spacesSeen;
            double whole = std::floor(penX);
            int phase = static_cast<int>(std::lround((penX - whole) * FontFace::SUBPIXEL_PHASES));
            if (phase >= FontFace::SUBPIXEL_PHASES) {
                whole += 1;
                phase = 0;
            }
            const FontGlyph& glyph = face->glyph(g.codepoint, phase);
            int ox = static_cast<int>(whole) + glyph.left + pad;
            int oy = baseline - glyph.top + pad;
            for (int y = 0; y < glyph.height; ++y) {
                int my = oy + y;
                if (my < 0 || my >= mask.height) continue;
                auto row = static_cast<size_t>(my);
                mask.rowMin[row] = std::min(mask.rowMin[row], std::max(0, ox));
                mask.rowMax[row] = std::max(mask.rowMax[row], std::min(mask.width - 1, ox + glyph.width - 1));
                for (int x = 0; x < glyph.width; ++x) {
                    int mx = ox + x;
                    if (mx < 0 || mx >= mask.width) continue;
                    float c = glyph.coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) +
                                             static_cast<size_t>(x)] /
                              255.0f;
                    float& m = mask.value[static_cast<size_t>(my) * static_cast<size_t>(mask.width) +
                                          static_cast<size_t>(mx)];
                    // Overlapping glyphs cover like two draws on top of each other.
                    m = m + c * (1 - m);
                }
            }
        }
    }
}

// One copy of the mask shifted by an offset, split once into whole and fractional parts.
struct Shift {
    int ix = 0;
    int iy = 0;
    float fx = 0;
    float fy = 0;
    bool whole = true;

    Shift(const Mask& mask, FontOffset offset) {
        double sx = mask.pad - offset.x;
        double sy = mask.pad - offset.y;
        ix = static_cast<int>(std::floor(sx));
        iy = static_cast<int>(std::floor(sy));
        fx = static_cast<float>(sx - ix);
        fy = static_cast<float>(sy - iy);
        whole = fx == 0.0f && fy == 0.0f;
    }
};

// Calls fn(x0, values, count) with the coverage of output row y, seen through `shift`, for the
// columns x0 .. x0 + count - 1 that it may cover (nothing when the row is blank there).
template <typename Fn>
void sampleRow(const Mask& mask, const Shift& shift, int y, int width, std::vector<float>& blended, Fn fn) {
    int my = y + shift.iy;
    // Mask rows my (and my + 1 when blending) feed this row.
    int lo = mask.rowMin[static_cast<size_t>(my)];
    int hi = mask.rowMax[static_cast<size_t>(my)];
    if (!shift.whole && my + 1 < mask.height) {
        lo = std::min(lo, mask.rowMin[static_cast<size_t>(my) + 1]);
        hi = std::max(hi, mask.rowMax[static_cast<size_t>(my) + 1]);
    }
    if (lo > hi) return;
    int x0 = std::max(0, lo - shift.ix - 1);
    int x1 = std::min(width - 1, hi - shift.ix);
    if (x0 > x1) return;
    const float* row = &mask.value[static_cast<size_t>(my) * static_cast<size_t>(mask.width)];
    if (shift.whole) {
        fn(x0, row + x0 + shift.ix, x1 - x0 + 1);
        return;
    }
    const float* next = row + mask.width;
    float fx = shift.fx, fy = shift.fy;
    for (int x = x0; x <= x1; ++x) {
        int mx = x + shift.ix;
        float top = row[mx] * (1 - fx) + row[mx + 1] * fx;
        float bottom = next[mx] * (1 - fx) + next[mx + 1] * fx;
        blended[static_cast<size_t>(x - x0)] = top * (1 - fy) + bottom * fy;
    }
    fn(x0, blended.data(), x1 - x0 + 1);
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

FontBorderPlan FontRenderer::borderPlan(FlxTextBorderStyle style, double size, double quality,
                                        FontOffset shadowOffset) {
    FontBorderPlan plan;
    if (style == FlxTextBorderStyle::NONE || !(size > 0)) return plan;
    quality = std::clamp(std::isnan(quality) ? 0.0 : quality, 0.0, 1.0);
    int n = std::max(1, static_cast<int>(std::trunc(size * quality)));
    double d = size / n;
    for (int k = 1; k <= n; ++k) {
        double r = k * d;
        switch (style) {
        case FlxTextBorderStyle::SHADOW:
            plan.copies.push_back({r, r});
            break;
        case FlxTextBorderStyle::OUTLINE:
            plan.copies.insert(plan.copies.end(),
                               {{-r, -r}, {0, -r}, {r, -r}, {-r, 0}, {r, 0}, {-r, r}, {0, r}, {r, r}});
            break;
        case FlxTextBorderStyle::OUTLINE_FAST:
            plan.copies.insert(plan.copies.end(), {{-r, -r}, {r, -r}, {-r, r}, {r, r}});
            break;
        case FlxTextBorderStyle::NONE:
            break;
        }
    }
    if (style == FlxTextBorderStyle::SHADOW)
        plan.main = {size * (1 - shadowOffset.x), size * (1 - shadowOffset.y)};
    return plan;
}

void FontRenderer::render(const FontLayout& layout, const FontRenderOptions& options, int width, int height,
                          std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return;
    FontBorderPlan plan =
        borderPlan(options.borderStyle, options.borderSize, options.borderQuality, options.shadowOffset);
    double reach = std::max(std::abs(plan.main.x), std::abs(plan.main.y));
    for (const auto& o : plan.copies) reach = std::max({reach, std::abs(o.x), std::abs(o.y)});
    // Far-off copies never reach the bitmap; the pad only needs to cover what can.
    reach = std::min(reach, static_cast<double>(std::max(width, height)) + 1);
    int pad = static_cast<int>(std::ceil(reach)) + 1;
    // Scratch kept between calls: a text is redrawn often at the same size.
    struct Scratch {
        Mask mask;
        std::vector<float> border;
        std::vector<float> text;
        std::vector<float> blended;
    };
    thread_local Scratch scratch;
    // Plain references: the loops below would otherwise go through the thread-local wrapper.
    Mask& mask = scratch.mask;
    std::vector<float>& border = scratch.border;
    std::vector<float>& text = scratch.text;
    std::vector<float>& blended = scratch.blended;
    drawMask(mask, layout, options, width, height, pad);

    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::fill(rgba, rgba + count * 4, std::uint8_t{0});
    // Only the inked box, grown by the farthest copy, can hold anything.
    int inkTop = mask.height, inkBottom = -1, inkLeft = mask.width, inkRight = -1;
    for (int y = 0; y < mask.height; ++y) {
        if (mask.rowMin[static_cast<size_t>(y)] > mask.rowMax[static_cast<size_t>(y)]) continue;
        inkTop = std::min(inkTop, y);
        inkBottom = y;
        inkLeft = std::min(inkLeft, mask.rowMin[static_cast<size_t>(y)]);
        inkRight = std::max(inkRight, mask.rowMax[static_cast<size_t>(y)]);
    }
    if (inkBottom < 0) return;
    int x0 = std::max(0, inkLeft - 2 * pad), x1 = std::min(width - 1, inkRight + 1);
    int y0 = std::max(0, inkTop - 2 * pad), y1 = std::min(height - 1, inkBottom + 1);
    if (x0 > x1 || y0 > y1) return;

    auto inReach = [&](FontOffset o) {
        return std::abs(o.x) < pad - 1 + 1e-9 && std::abs(o.y) < pad - 1 + 1e-9;
    };
    std::vector<Shift> copies;
    // A fully transparent border draws nothing.
    if ((options.borderColor >> 24) != 0)
        for (const auto& o : plan.copies)
            if (inReach(o)) copies.emplace_back(mask, o);
    bool hasText = inReach(plan.main);
    Shift main(mask, hasText ? plan.main : FontOffset{});

    float tr = ((options.color >> 16) & 0xFF) / 255.0f;
    float tg = ((options.color >> 8) & 0xFF) / 255.0f;
    float tb = (options.color & 0xFF) / 255.0f;
    float ba = ((options.borderColor >> 24) & 0xFF) / 255.0f;
    float br = ((options.borderColor >> 16) & 0xFF) / 255.0f;
    float bg = ((options.borderColor >> 8) & 0xFF) / 255.0f;
    float bb = (options.borderColor & 0xFF) / 255.0f;
    // Row by row, so the border and text rows stay in cache while every copy adds to them.
    border.resize(static_cast<size_t>(width));
    text.resize(static_cast<size_t>(width));
    blended.resize(static_cast<size_t>(width));
    for (int y = y0; y <= y1; ++y) {
        std::fill(border.begin() + x0, border.begin() + x1 + 1, 0.0f);
        std::fill(text.begin() + x0, text.begin() + x1 + 1, 0.0f);
        // All copies first make one opaque layer; its alpha is applied once, so a translucent
        // border is not darker where copies overlap.
        float* __restrict b = border.data();
        for (const Shift& shift : copies)
            sampleRow(mask, shift, y, width, blended, [b](int first, const float* __restrict v, int n) {
                float* __restrict dst = b + first;
                for (int k = 0; k < n; ++k) dst[k] += v[k] * (1 - dst[k]);
            });
        if (hasText)
            sampleRow(mask, main, y, width, blended,
                      [&](int first, const float* v, int n) { std::copy(v, v + n, text.begin() + first); });
        std::uint8_t* rowOut = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = x0; x <= x1; ++x) {
            float t = text[static_cast<size_t>(x)];
            float u = border[static_cast<size_t>(x)] * ba * (1 - t);
            // Most of a text's box is blank, and already zero.
            if (t == 0 && u == 0) continue;
            float a = t + u;
            float r = tr * t + br * u;
            float g = tg * t + bg * u;
            float bl = tb * t + bb * u;
            if (!options.premultiplied) {
                float inv = 1 / a;
                r *= inv;
                g *= inv;
                bl *= inv;
            }
            std::uint8_t* px = rowOut + static_cast<size_t>(x) * 4;
            px[0] = toByte(r);
            px[1] = toByte(g);
            px[2] = toByte(bl);
            px[3] = toByte(a);
        }
    }
}

std::vector<std::uint8_t> FontRenderer::render(const FontLayout& layout, const FontRenderOptions& options,
                                               int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(std::max(0, width)) *
                                     static_cast<size_t>(std::max(0, height)) * 4);
    render(layout, options, width, height, pixels.data());
    return pixels;
}
