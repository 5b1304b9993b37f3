/*
 * Checks how a text sprite measures, wraps, draws and colours itself, mostly against numbers
 * worked out from the DejaVu font metrics. The tests lean on two stages: setters change the
 * measured size at once, while the bitmap is redrawn later by drawFrame(), and regenerations()
 * counts those redraws. Pixels are therefore read only after a drawFrame(). Tests that expect a
 * trace line swap the process-wide trace sink and put it back before they check the lines they
 * collected.
 */
#include "display/FlxText.h"
#include "display/Font.h"
#include "display/FontFace.h"
#include "display/FontFile.h"
#include "graphics/BitmapData.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The expected widths below hold only for this font, so it has to be installed at this path; the
// proportional default font would measure differently.
const std::string MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// 1233 * 16 / 2048 = 9.6328125 px per character, so eight take 77.06 px and nine take 86.70 px.
constexpr double MONO_ADVANCE_16 = 1233.0 * 16 / 2048;
// DejaVu Sans and Sans Mono: ascender 1901, descender 483 of 2048 units.
constexpr double LINE_16 = (1901.0 + 483.0) * 16 / 2048;

int ceilInt(double v) {
    return static_cast<int>(std::ceil(v));
}

// The colour of the most opaque pixel.
std::uint32_t strongestPixel(const BitmapData& bmp) {
    // Zero doubles as the answer for a fully transparent bitmap. Only alpha is compared and a tie
    // keeps the first pixel found, so half-covered glyph edges lose to a fully covered pixel.
    std::uint32_t best = 0;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x) {
            std::uint32_t p = bmp.getPixel32(x, y);
            if ((p >> 24) > (best >> 24)) best = p;
        }
    return best;
}

} // namespace

TEST(FlxText, StartsWithTheEngineDefaults) {
    FlxText t;
    EXPECT_EQ(t.getSize(), 8);
    EXPECT_EQ(t.getColor() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(t.getAlignment(), FlxTextAlign::LEFT);
    EXPECT_EQ(t.getBorderStyle(), FlxTextBorderStyle::NONE);
    EXPECT_EQ(t.getBorderColor(), 0u);
    EXPECT_EQ(t.getBorderSize(), 1);
    EXPECT_EQ(t.getBorderQuality(), 1);
    EXPECT_EQ(t.getShadowOffset().x, 1);
    EXPECT_EQ(t.getShadowOffset().y, 1);
    EXPECT_TRUE(t.getAutoSize());
    EXPECT_FALSE(t.getWordWrap());
    EXPECT_FALSE(t.moves);
    EXPECT_EQ(t.getFont(), "");
}

TEST(FlxText, MeasuresAutoAndFixedFieldsForAKnownFont) {
    // Auto width: the text's width plus the two gutters, height one line plus the gutters.
    FlxText sans(0, 0, 0, "Hello", 16);
    EXPECT_NEAR(sans.textHeight(), LINE_16, 1e-9);
    // One line is 2384 * 16 / 2048 = 18.625 px; with 4 px of gutters that is 22.625, rounded up to
    // 23.
    EXPECT_EQ(sans.height, ceilInt(LINE_16 + 4));
    EXPECT_EQ(sans.width, ceilInt(sans.textWidth() + 4));
    EXPECT_EQ(sans.frameWidth, static_cast<int>(sans.width));

    FlxText mono(0, 0, 0, "abc", 16);
    mono.setFont(MONO);
    EXPECT_NEAR(mono.textWidth(), 3 * MONO_ADVANCE_16, 1e-9);
    EXPECT_EQ(mono.width, ceilInt(3 * MONO_ADVANCE_16 + 4));

    // A fixed field keeps its width and wraps 4 px inside it: 8 mono characters fit in 80 px.
    FlxText wrapped(0, 0, 84, "aaa bbb ccc dddd eeeeeeeeeeee", 16);
    wrapped.setFont(MONO);
    EXPECT_TRUE(wrapped.getWordWrap());
    EXPECT_EQ(wrapped.width, 84);
    EXPECT_EQ(wrapped.numLines(), 4); // "aaa bbb " "ccc dddd" "eeeeeeee" "eeee"
    EXPECT_NEAR(wrapped.textHeight(), 4 * LINE_16, 1e-9);
    // 4 * 18.625 + 4 = 78.5, so the field is 79 px high.
    EXPECT_EQ(wrapped.height, ceilInt(4 * LINE_16 + 4));

    // "\n" breaks lines; an empty text keeps the height it had.
    FlxText lines(0, 0, 0, "one\ntwo\nthree", 16);
    EXPECT_EQ(lines.numLines(), 3);
    double threeHigh = lines.height;
    EXPECT_EQ(threeHigh, ceilInt(3 * LINE_16 + 4));
    lines.setText("");
    EXPECT_EQ(lines.height, threeHigh);
    // Only the gutters are left of the width, while the field stays 60 px high from the three
    // lines it had.
    EXPECT_EQ(lines.width, 4);
    EXPECT_EQ(lines.textHeight(), 0);

    // Turning the field width off goes back to auto size without wrapping; turning auto size off
    // keeps the width the text had.
    wrapped.setFieldWidth(0);
    EXPECT_TRUE(wrapped.getAutoSize());
    EXPECT_EQ(wrapped.numLines(), 1);
    double autoWidth = wrapped.width;
    // The width is noted while auto size is still on. From here it is frozen, so the longer text
    // that follows must not widen the field.
    wrapped.setAutoSize(false);
    wrapped.setText("aaa bbb ccc dddd eeeeeeeeeeee and more");
    EXPECT_EQ(wrapped.width, autoWidth);
}

TEST(FlxText, RedrawsItsBitmapOnlyAfterAChange) {
    FlxText t(0, 0, 0, "Score: 0", 20);
    EXPECT_EQ(t.regenerations(), 0) << "nothing is drawn before it is needed";
    t.setFormat(MONO, 20, 0xFFFFFFFF, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE, 0xFF000000);
    t.setBorderSize(2);
    t.setText("Score: 10");
    EXPECT_EQ(t.regenerations(), 0);
    t.drawFrame();
    EXPECT_EQ(t.regenerations(), 1);
    t.drawFrame();
    t.setText("Score: 10"); // same text: not a change
    // White is already the colour set by setFormat(), so this is no change either.
    t.setColor(0xFFFFFF);
    t.drawFrame();
    EXPECT_EQ(t.regenerations(), 1);

    // Fetches the shared face for this file and size, the one the text draws with, so its counter
    // shows whether the next redraw had to rasterise anything.
    auto face = Font::face(MONO, 20);
    size_t glyphsDrawn = face->rasterisedCount();
    t.setText("Score: 01");
    t.drawFrame();
    EXPECT_EQ(t.regenerations(), 2);
    EXPECT_EQ(face->rasterisedCount(), glyphsDrawn) << "same characters: no new glyphs";
    // Passing true forces a redraw although nothing has changed.
    t.drawFrame(true);
    EXPECT_EQ(t.regenerations(), 3);
}

TEST(FlxText, BakesTheGlyphColourIntoTheBitmap) {
    FlxText t(0, 0, 0, "#", 32);
    t.setColor(0xFF3050);
    t.drawFrame();
    ASSERT_TRUE(t.getPixels());
    // The colour was given without alpha, yet the glyph is opaque: 0xFF3050 comes out as
    // 0xFFFF3050.
    EXPECT_EQ(strongestPixel(*t.getPixels()), 0xFFFF3050u);
    EXPECT_EQ(t.color, 0xFFFFFFu) << "no tint";

    // A colour written to the sprite tint is taken over as the glyph colour.
    t.color = 0x20C040;
    t.drawFrame();
    EXPECT_EQ(strongestPixel(*t.getPixels()), 0xFF20C040u);
    EXPECT_EQ(t.getColor() & 0xFFFFFF, 0x20C040u);
    // The tint is back to white once it has been taken over; left in place, it would be multiplied
    // into glyphs that already carry the colour.
    EXPECT_EQ(t.color, 0xFFFFFFu);
}

TEST(FlxText, ANewBitmapSizeResetsTheHitboxAndTheSameSizeKeepsIt) {
    FlxText t(0, 0, 0, "abc", 16);
    t.setFont(MONO);
    t.drawFrame();
    t.scale.set(2, 2);
    t.updateHitbox();
    double scaledWidth = t.width;
    EXPECT_EQ(scaledWidth, 2 * t.frameWidth);
    t.setText("xyz"); // same size in a mono font
    t.drawFrame();
    EXPECT_EQ(t.width, scaledWidth);
    t.setText("abcdef");
    // Three characters gave a 33 px frame and a 66 px hitbox at scale 2. Six need 57.8 + 4 px, so
    // the frame becomes 62 and the hitbox is 62 too, not 124, although the scale is still 2.
    EXPECT_EQ(t.width, t.frameWidth) << "resized at once, before any drawing";
    EXPECT_EQ(t.origin.x, t.frameWidth / 2.0);
    t.drawFrame();
    EXPECT_EQ(t.getPixels()->width, t.frameWidth);
}

TEST(FlxText, FontThatDoesNotLoadFallsBackWithATrace) {
    std::vector<std::string> traced;
    Trace::setSink([&](const std::string& line) { traced.push_back(line); });
    FlxText t(0, 0, 0, "still here", 16);
    t.setFont(std::string(VELMORA_FIXTURES) + "/text/broken.ttf");
    t.drawFrame();
    // Taken off before the first ASSERT, which leaves the test when it fails; the process-wide
    // sink would then still refer to a local vector that is gone.
    Trace::setSink({});
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("broken.ttf"), std::string::npos);
    EXPECT_NEAR(t.textHeight(), LINE_16, 1e-9) << "measured in the default font";
    EXPECT_GT((strongestPixel(*t.getPixels()) >> 24), 0u);
}

TEST(FlxText, SetFormatAndBorderSettersFollowTheirDefaults) {
    FlxText t(0, 0, 200, "x", 8);
    t.setAlignment(FlxTextAlign::RIGHT);
    t.setFormat(MONO, 24, 0xFF00FF00);
    EXPECT_EQ(t.getAlignment(), FlxTextAlign::RIGHT) << "no alignment given: unchanged";
    EXPECT_EQ(t.getFont(), MONO);
    EXPECT_EQ(t.getSize(), 24);
    EXPECT_EQ(t.getBorderStyle(), FlxTextBorderStyle::NONE);
    t.setBorderStyle(FlxTextBorderStyle::SHADOW, 0xFF112233, 3, 7);
    EXPECT_EQ(t.getBorderColor(), 0xFF112233u);
    EXPECT_EQ(t.getBorderSize(), 3);
    EXPECT_EQ(t.getBorderQuality(), 1) << "quality is clamped to 1";
    // Case and surrounding spaces are ignored, and an unknown word means LEFT rather than an
    // error.
    EXPECT_EQ(FontStyles::alignFromString(" Center "), FlxTextAlign::CENTER);
    EXPECT_EQ(FontStyles::alignFromString("middle"), FlxTextAlign::LEFT);
}

TEST(FlxText, DestroyedTextIsInert) {
    FlxText t(0, 0, 0, "bye", 16);
    t.draw(); // draws its bitmap first, even with no camera to show it on
    EXPECT_EQ(t.regenerations(), 1);
    t.destroy();
    // The second destroy() and the calls after it must do nothing; a redraw would lift the counter
    // above 1.
    t.destroy();
    t.setText("again");
    t.setSize(30);
    t.drawFrame();
    t.draw();
    t.update(0.016);
    EXPECT_EQ(t.regenerations(), 1);
}

TEST(FlxText, ScriptsReachTheFormatByName) {
    auto t = make<FlxText>(0, 0, 0, "", 16);
    EXPECT_TRUE(Reflection::setProperty(*t, "text", Dynamic("by name")));
    EXPECT_TRUE(Reflection::setProperty(*t, "alignment", Dynamic(" CENTER")));
    // The colour goes in as a signed integer, so an opaque one is negative: 0xFF00FF00 becomes
    // -16711936. Its bits have to survive the trip.
    EXPECT_TRUE(Reflection::setProperty(*t, "color", Dynamic(static_cast<int>(0xFF00FF00u))));
    EXPECT_TRUE(Reflection::setProperty(*t, "size", Dynamic(2.9))); // Float to Int truncates
    // A number that is no border style is refused, and the caller learns it from the false.
    EXPECT_FALSE(Reflection::setProperty(*t, "borderStyle", Dynamic(9)));
    EXPECT_EQ(t->getText(), "by name");
    EXPECT_EQ(t->getAlignment(), FlxTextAlign::CENTER);
    EXPECT_EQ(t->getColor() & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(t->getSize(), 2);
    EXPECT_EQ(Reflection::getProperty(*t, "alignment")->toString(), "center");
    EXPECT_DOUBLE_EQ(Reflection::getProperty(*t, "textWidth")->toFloat(), t->textWidth());
}

TEST(FlxText, OutlinedTextMatchesGoldenImage) {
    FlxText t(0, 0, 0, "Hi, Tess!", 16);
    t.setFormat("", 16, 0xFFD040, FlxTextAlign::LEFT, FlxTextBorderStyle::OUTLINE, 0xFF202080);
    t.setBorderSize(2);
    t.drawFrame();
    Ref<BitmapData> got = t.getPixels();
    ASSERT_TRUE(got);

    const std::string path = std::string(VELMORA_FIXTURES) + "/text/outlined.png";
    // When updating, the picture is written first and then read back, so the comparison below runs
    // against the file just made.
    if (std::getenv("VELMORA_UPDATE_GOLDEN")) got->savePng(path);
    Ref<BitmapData> want = BitmapData::fromFile(path);
    ASSERT_TRUE(want) << path;
    // Equal sizes are asserted first because the byte loop below indexes both bitmaps by the
    // length of one.
    ASSERT_EQ(want->width, got->width);
    ASSERT_EQ(want->height, got->height);
    int worst = 0;
    for (size_t i = 0; i < want->byteSize(); ++i)
        worst = std::max(worst, std::abs(int(want->data()[i]) - int(got->data()[i])));
    EXPECT_LE(worst, 1) << "premultiplied bytes differ from " << path;
}

TEST(FlxText, OversizedTextsAreCutNotAllocated) {
    std::vector<std::string> traced;
    // Installed before the texts exist, so a line traced while they are constructed counts as
    // well.
    Trace::setSink([&](const std::string& line) { traced.push_back(line); });
    // Three ways past the limit: one very long line under auto size, a fixed field that is far too
    // wide, and too many lines (3001 * 18.625 px is about 55894 px high).
    FlxText wide(0, 0, 0, std::string(5000, 'W'), 32);
    FlxText field(0, 0, 1e12, "x", 16);
    FlxText tall(0, 0, 100, std::string(3000, '\n'), 16);
    for (FlxText* t : {&wide, &field, &tall}) {
        t->drawFrame();
        EXPECT_LE(t->getPixels()->width, FlxText::MAX_BITMAP_SIDE);
        EXPECT_LE(t->getPixels()->height, FlxText::MAX_BITMAP_SIDE);
    }
    Trace::setSink({});
    EXPECT_EQ(traced.size(), 3u) << "once per text";
}
