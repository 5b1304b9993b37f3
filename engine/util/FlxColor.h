#pragma once
// A colour as a 32-bit ARGB value (0xAARRGGBB). Converts to and from the raw number freely, so it
// can be stored wherever the game keeps a colour as an Int.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct FlxColor {
    uint32_t value = 0;

    constexpr FlxColor() = default;
    constexpr FlxColor(uint32_t argb) : value(argb) {}
    constexpr operator uint32_t() const { return value; }

    static const FlxColor TRANSPARENT;
    static const FlxColor WHITE;
    static const FlxColor GRAY;
    static const FlxColor BLACK;
    static const FlxColor GREEN;
    static const FlxColor LIME;
    static const FlxColor YELLOW;
    static const FlxColor ORANGE;
    static const FlxColor RED;
    static const FlxColor PURPLE;
    static const FlxColor BLUE;
    static const FlxColor BROWN;
    static const FlxColor PINK;
    static const FlxColor MAGENTA;
    static const FlxColor CYAN;

    // The game keeps colours as signed Ints (0xFF000000 is negative there).
    static constexpr FlxColor fromInt(int32_t v) { return FlxColor(static_cast<uint32_t>(v)); }
    constexpr int32_t toInt() const { return static_cast<int32_t>(value); }
    // Channels clamped to 0..255.
    static FlxColor fromRGB(int r, int g, int b, int a = 255);
    // Channels 0..1, each round(x * 255).
    static FlxColor fromRGBFloat(double r, double g, double b, double a = 1);
    // Hue in degrees, the rest 0..1.
    static FlxColor fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static FlxColor fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    static FlxColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    // Trimmed; "0x" or "#" with exactly 6 (opaque) or 8 (AARRGGBB) hex digits, any case; else a
    // colour name of the constants above, any case. nullopt otherwise.
    static std::optional<FlxColor> fromString(std::string_view text);
    // Per channel, alpha too: trunc(a + (b - a) * t).
    static FlxColor interpolate(FlxColor a, FlxColor b, double t = 0.5);

    constexpr int red() const { return (value >> 16) & 0xFF; }
    constexpr int green() const { return (value >> 8) & 0xFF; }
    constexpr int blue() const { return value & 0xFF; }
    constexpr int alpha() const { return (value >> 24) & 0xFF; }
    double redFloat() const { return red() / 255.0; }
    double greenFloat() const { return green() / 255.0; }
    double blueFloat() const { return blue() / 255.0; }
    double alphaFloat() const { return alpha() / 255.0; }
    FlxColor& setRed(int v);
    FlxColor& setGreen(int v);
    FlxColor& setBlue(int v);
    FlxColor& setAlpha(int v);
    FlxColor& setRedFloat(double v);
    FlxColor& setGreenFloat(double v);
    FlxColor& setBlueFloat(double v);
    FlxColor& setAlphaFloat(double v);
    FlxColor& setRGB(int r, int g, int b, int a = 255);
    FlxColor& setHSB(double hue, double saturation, double brightness, double alpha);

    // Degrees in [0, 360).
    double hue() const;
    // (max - min) / max; NaN for black.
    double saturation() const;
    // max / 255.
    double brightness() const;
    // (max + min) / 2, 0..1.
    double lightness() const;
    // Same hue and saturation, lightness * (1 - factor) (factor 0..1).
    FlxColor getDarkened(double factor = 0.2) const;
    // Lightness moved toward 1 by factor.
    FlxColor getLightened(double factor = 0.2) const;
    FlxColor getInverted() const;
    // Alpha dropped (0x00RRGGBB).
    constexpr FlxColor to24Bit() const { return FlxColor(value & 0xFFFFFF); }
    // "0xAARRGGBB", upper case.
    std::string toHexString(bool alpha = true, bool prefix = true) const;
    // "#RRGGBB".
    std::string toWebString() const;

    // Channel-wise with 0..255 saturation; the results are opaque.
    friend FlxColor operator+(FlxColor a, FlxColor b);
    friend FlxColor operator-(FlxColor a, FlxColor b);
    friend FlxColor operator*(FlxColor a, FlxColor b);
    friend constexpr bool operator==(FlxColor a, FlxColor b) { return a.value == b.value; }
};

inline constexpr FlxColor FlxColor::TRANSPARENT{0x00000000};
inline constexpr FlxColor FlxColor::WHITE{0xFFFFFFFF};
inline constexpr FlxColor FlxColor::GRAY{0xFF808080};
inline constexpr FlxColor FlxColor::BLACK{0xFF000000};
inline constexpr FlxColor FlxColor::GREEN{0xFF008000};
inline constexpr FlxColor FlxColor::LIME{0xFF00FF00};
inline constexpr FlxColor FlxColor::YELLOW{0xFFFFFF00};
inline constexpr FlxColor FlxColor::ORANGE{0xFFFFA500};
inline constexpr FlxColor FlxColor::RED{0xFFFF0000};
inline constexpr FlxColor FlxColor::PURPLE{0xFF800080};
inline constexpr FlxColor FlxColor::BLUE{0xFF0000FF};
inline constexpr FlxColor FlxColor::BROWN{0xFF8B4513};
inline constexpr FlxColor FlxColor::PINK{0xFFFFC0CB};
inline constexpr FlxColor FlxColor::MAGENTA{0xFFFF00FF};
inline constexpr FlxColor FlxColor::CYAN{0xFF00FFFF};
