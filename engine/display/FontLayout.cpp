/*
 * Turns UTF-8 text into positioned glyphs on lines, measured with a FontFace. The constructor
 * decodes the text, splits it at hard breaks into paragraphs and fills lines glyph by glyph until
 * one would pass the wrap width. Glyphs remember the index of their character in the decoded text,
 * which lets wrapping step back to a space and lets wrapBreaks() report where the breaks fell.
 * Those indices count characters, not bytes.
 */
#include "display/FontLayout.h"

#include "display/FontFace.h"

#include <algorithm>

namespace {
// Absorbs rounding in sums of fractional advances, so a text measured at exactly the field width fits.
constexpr double FIT_EPSILON = 1e-6;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
} // namespace

std::u32string FontLayout::decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length and its low bits start the value: E2 82 AC goes 0x2,
        // 0x82, 0x20AC. A stray continuation byte gets length 0 and is malformed.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        static constexpr char32_t MIN_FOR_LEN[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < MIN_FOR_LEN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Stepping a single byte keeps a valid character right after the bad one from being
            // swallowed. A cut-off E2 82 gives two U+FFFD.
            ++i;
        } else {
            out.push_back(cp);
            i += static_cast<size_t>(len);
        }
    }
    return out;
}

std::string FontLayout::encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

FontLayout::FontLayout(Ref<FontFace> face, std::string_view utf8, double wrapWidth)
    : fontFace(std::move(face)) {
    if (!fontFace || utf8.empty()) return;
    std::u32string text = decodeUtf8(utf8);
    double lineHeight = fontFace->lineHeight();
    double tabAdvance = fontFace->advance(U' ') * TAB_SPACES;

    // Paragraphs between hard breaks, as [begin, end) ranges of `text`.
    std::vector<std::pair<size_t, size_t>> paragraphs;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n' || text[i] == U'\r') {
            paragraphs.emplace_back(start, i);
            if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            start = i + 1;
        }
    }
    // Added even when empty: a text ending in a line break gets a blank last line.
    paragraphs.emplace_back(start, text.size());

    auto finish = [&](FontLayoutLine& line) {
        double w = 0;
        // Spaces at the end of a wrapped line hang past the edge and do not count; on the last
        // line of a paragraph they do.
        for (const auto& g : line.glyphs)
            if (!line.wrapped || !g.space) w = std::max(w, g.x + g.advance);
        line.width = w;
        line.top = static_cast<double>(lineList.size()) * lineHeight;
        line.height = lineHeight;
        width = std::max(width, w);
        lineList.push_back(std::move(line));
    };

    for (auto [begin, end] : paragraphs) {
        size_t i = begin;
        // The body runs at least once because an empty paragraph still takes up a line.
        do {
            FontLayoutLine line;
            double x = 0;
            size_t breakAt = 0; // glyph count just after the last space run that follows content
            bool hasContent = false;
            size_t j = i;
            for (; j < end; ++j) {
                char32_t c = text[j];
                // Other control characters get no glyph, so glyph positions and text indices can
                // differ; hence the stored source index.
                if (c < 0x20 && c != U'\t') continue;
                bool sp = isSpace(c);
                double adv = c == U'\t' ? tabAdvance : fontFace->advance(c);
                // Spaces never start a wrap, and a width of 0 or less turns wrapping off. A line
                // takes at least one glyph first, so the loop moves on however narrow the field
                // is.
                if (!sp && wrapWidth > 0 && x + adv > wrapWidth + FIT_EPSILON && !line.glyphs.empty()) {
                    if (breakAt > 0) {
                        // Goes back to just after the last space. With advances of 10 and a width
                        // of 40, "ab cd" overflows at d: breakAt is 3, j returns to 3, this line
                        // keeps "ab " with width 20, and "cd" follows. With no such space the word
                        // is cut where it overflows.
                        j = line.glyphs[breakAt - 1].source + 1;
                        line.glyphs.resize(breakAt);
                    }
                    line.wrapped = true;
                    break;
                }
                line.glyphs.push_back({c, x, adv, sp, j});
                x += adv;
                // Leading spaces offer no break, since breaking there would leave a blank line.
                if (sp && hasContent) breakAt = line.glyphs.size();
                if (!sp) hasContent = true;
            }
            i = j;
            finish(line);
        } while (i < end);
    }
    height = static_cast<double>(lineList.size()) * lineHeight;
}

std::vector<size_t> FontLayout::wrapBreaks() const {
    std::vector<size_t> breaks;
    for (const auto& line : lineList) {
        // A word cut in the middle has no space to report.
        if (!line.wrapped || line.glyphs.empty() || !line.glyphs.back().space) continue;
        // The first space of the hanging run: the rest then lead the next line, as when the break
        // is typed in by hand.
        size_t k = line.glyphs.size() - 1;
        while (k > 0 && line.glyphs[k - 1].space) --k;
        breaks.push_back(line.glyphs[k].source);
    }
    return breaks;
}
