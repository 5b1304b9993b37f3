// Cost of redoing a text's bitmap after a change: layout plus drawing, glyphs already cached.
#include "display/Font.h"
#include "display/FontLayout.h"
#include "display/FontRenderer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace {

// Cycles through the eight words, 47 characters a round: four rounds give 188, "rhythm " makes 195
// and "lane " makes exactly 200, so the text ends in a space after a whole word. The string is the
// same on every call, which keeps the plain, outline and layout figures comparable.
std::string text200() {
    std::string s;
    const char* words[] = {"rhythm ", "lane ", "note ", "combo ", "perfect ", "hold ", "miss ", "tempo "};
    for (int i = 0; s.size() < 200; ++i) s += words[i % 8];
    return s.substr(0, 200);
}

// The face, options and pixel buffer are set up outside the timed loop, so an iteration pays for
// one FontLayout and one render.
void regenerate(benchmark::State& state, FlxTextBorderStyle style) {
    std::string text = text200();
    auto face = Font::face(Font::DEFAULT_FONT_FAMILY, 32);
    FontRenderOptions options;
    // The same 596 is the wrap width given to FontLayout below. Keep the two equal, or lines would
    // be aligned to a different width than they were broken at.
    options.alignWidth = 600 - 4;
    options.borderStyle = style;
    options.borderColor = 0xFF000000;
    options.borderSize = 2;
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        FontLayout layout(face, text, 600 - 4);
        int h = static_cast<int>(std::ceil(layout.textHeight() + 4));
        // Four bytes a pixel. The height comes out the same on each pass, so only the first resize
        // allocates.
        pixels.resize(static_cast<size_t>(600) * static_cast<size_t>(h) * 4);
        FontRenderer::render(layout, options, 600, h, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_Text200Plain(benchmark::State& state) {
    regenerate(state, FlxTextBorderStyle::NONE);
}
void BM_Text200Outline(benchmark::State& state) {
    regenerate(state, FlxTextBorderStyle::OUTLINE);
}
// Layout alone, at the same font size and wrap width as regenerate(), so subtracting it from
// BM_Text200Plain leaves roughly the cost of drawing.
void BM_Text200Layout(benchmark::State& state) {
    std::string text = text200();
    auto face = Font::face(Font::DEFAULT_FONT_FAMILY, 32);
    for (auto _ : state) benchmark::DoNotOptimize(FontLayout(face, text, 596).textHeight());
}

// A score line redone after every hit: one centred line in a screen-wide field, thin outline.
void BM_ScoreLine(benchmark::State& state) {
    auto face = Font::face(Font::DEFAULT_FONT_FAMILY, 20);
    FontRenderOptions options;
    options.alignWidth = 1280 - 4;
    options.align = FlxTextAlign::CENTER;
    options.borderStyle = FlxTextBorderStyle::OUTLINE;
    options.borderColor = 0xFF000000;
    options.borderSize = 1.25;
    std::vector<std::uint8_t> pixels;
    int score = 0;
    for (auto _ : state) {
        // The score grows by 350 a pass ("Score: 350", then "Score: 700"), so consecutive passes
        // lay out different strings, as real hits would.
        std::string text = "Score: " + std::to_string(score += 350) + " | Misses: 3 | Rating: Sick! (98.52%)";
        FontLayout layout(face, text, 1280 - 4);
        int h = static_cast<int>(std::ceil(layout.textHeight() + 4));
        pixels.resize(static_cast<size_t>(1280) * static_cast<size_t>(h) * 4);
        FontRenderer::render(layout, options, 1280, h, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}

} // namespace

BENCHMARK(BM_ScoreLine);
BENCHMARK(BM_Text200Layout);
BENCHMARK(BM_Text200Plain);
BENCHMARK(BM_Text200Outline);
