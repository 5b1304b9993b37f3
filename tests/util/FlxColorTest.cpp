/*
 * Checks FlxColor as a packed 32-bit value with alpha in the top byte, then red, green and blue.
 * Text and integers are parsed into that value, channel setters and arithmetic clamp each byte,
 * and the hue-based functions convert out of it and back. Most expectations compare the whole
 * packed number, so a wrong alpha fails as surely as a wrong colour.
 */
#include "util/FlxColor.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(FlxColor, FromStringCases) {
    struct Case {
        const char* text;
        // An empty optional means the text must be refused. Zero can't stand for that, since
        // "transparent" is a valid colour with the value 0.
        std::optional<uint32_t> expected;
    };
    const Case cases[] = {
        {"0xFF0000", 0xFFFF0000},     {"#00ff00", 0xFF00FF00},  {"0x80123456", 0x80123456},
        {"  #AbCdEf \n", 0xFFABCDEF}, {"#12345", std::nullopt}, {"#1234567", std::nullopt},
        {"0xGG0000", std::nullopt},   {"#", std::nullopt},      {"red", 0xFFFF0000},
        {"Gray", 0xFF808080},         {"BROWN", 0xFF8B4513},    {"transparent", 0x00000000},
        {"lime", 0xFF00FF00},         {"green", 0xFF008000},    {"orange", 0xFFFFA500},
        {"chartreuse", std::nullopt}, {"", std::nullopt},       {"FF0000", std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = FlxColor::fromString(c.text);
        // This stops the test on a mismatch, so the dereference of c.expected below happens when
        // both sides hold a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << "'" << c.text << "'";
        if (got) {
            EXPECT_EQ(got->value, *c.expected) << c.text;
        }
    }
}

TEST(FlxColor, ChannelsClampAndConvert) {
    // 300 clamps to 255 and -5 to 0; alpha comes last, and 64 is 0x40.
    FlxColor c = FlxColor::fromRGB(300, -5, 128, 64);
    EXPECT_EQ(c.value, 0x40FF0080u);
    c.setGreenFloat(0.5).setAlpha(999);
    EXPECT_EQ(c.green(), 128); // round(0.5 * 255)
    EXPECT_EQ(c.alpha(), 255);
    // -16777216 is the signed reading of 0xFF000000.
    EXPECT_EQ(FlxColor::fromInt(-16777216), FlxColor::BLACK);
    EXPECT_EQ(FlxColor::WHITE.toInt(), -1);
    EXPECT_EQ(FlxColor(0x80ABCDEF).toHexString(), "0x80ABCDEF");
    EXPECT_EQ(FlxColor(0x80ABCDEF).to24Bit().value, 0xABCDEFu);
    EXPECT_EQ(FlxColor(0x80ABCDEF).toWebString(), "#ABCDEF");
    // Interpolation truncates per channel, alpha included.
    EXPECT_EQ(FlxColor::interpolate(0x00000000, 0xFFFFFFFF, 0.5).value, 0x7F7F7F7Fu);
    // Red goes 255 - 63.75 = 191.25, cut to 0xBF, and blue reaches 63.75, cut to 0x3F.
    EXPECT_EQ(FlxColor::interpolate(FlxColor::RED, FlxColor::BLUE, 0.25).value, 0xFFBF003Fu);
    // Arithmetic saturates and is opaque.
    EXPECT_EQ((FlxColor(0x10F00000) + FlxColor(0x10200000)).value, 0xFFFF0000u);
    EXPECT_EQ((FlxColor(0x10100000) - FlxColor(0x10200000)).value, 0xFF000000u);
}

TEST(FlxColor, HueSaturationBrightnessLightness) {
    EXPECT_NEAR(FlxColor::RED.hue(), 0, 1e-9);
    EXPECT_NEAR(FlxColor::LIME.hue(), 120, 1e-9);
    EXPECT_NEAR(FlxColor::BLUE.hue(), 240, 1e-9);
    EXPECT_NEAR(FlxColor::MAGENTA.hue(), 300, 1e-9);
    EXPECT_NEAR(FlxColor::GRAY.brightness(), 128 / 255.0, 1e-9);
    EXPECT_NEAR(FlxColor::GRAY.saturation(), 0, 1e-9);
    // Black has no brightness to divide by, so its saturation is NaN and code that uses it must
    // cope with that.
    EXPECT_TRUE(std::isnan(FlxColor::BLACK.saturation()));
    EXPECT_NEAR(FlxColor::RED.lightness(), 0.5, 1e-9);
    EXPECT_EQ(FlxColor::fromHSB(120, 1, 1).value, 0xFF00FF00u);
    // 0.5 * 255 = 127.5 rounds up to 0x80, for alpha as for the channels.
    EXPECT_EQ(FlxColor::fromHSB(0, 0, 0.5, 0.5).value, 0x80808080u);
    EXPECT_EQ(FlxColor::fromHSL(240, 1, 0.5).value, 0xFF0000FFu);
    EXPECT_EQ(FlxColor::fromHSB(-120, 1, 1).value, 0xFF0000FFu); // hue wraps
    EXPECT_EQ(FlxColor::WHITE.getDarkened(0.5).value, 0xFF808080u);
    EXPECT_EQ(FlxColor::BLACK.getDarkened(0.5).value, 0xFF000000u); // NaN saturation stays black
    EXPECT_EQ(FlxColor::BLACK.getLightened(1).value, 0xFFFFFFFFu);
    // Lightness moves half of the way to 1, from 0.5 to 0.75, and the alpha of 0x80 is kept.
    EXPECT_EQ(FlxColor(0x80FF0000).getLightened(0.5).value, 0x80FF8080u);
}
