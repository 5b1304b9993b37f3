/*
 * Builds, edits and converts packed 32-bit colours. Factories that take fractions pass through
 * fromRGBFloat, floatToByte and fromRGB, so NaN and out-of-range channels are settled before the
 * bits are packed. HSB and HSL differ only in how they derive chroma and match; fromHueChroma does
 * the rest for both. The setters change the colour in place and return it for chaining, while
 * getDarkened, getLightened and getInverted read the channels back and build a new one.
 */
#include "util/FlxColor.h"

#include "util/Std.h"

#include <algorithm>
#include <cmath>

namespace {
int clampByte(int v) {
    return std::clamp(v, 0, 255);
}
// NaN goes first because std::clamp would let it through. Clamping to -1..2 keeps the product
// within -255..510, so even an infinity fits an int; 1.5 becomes 382.5 and ends as 255.
int floatToByte(double v) {
    if (std::isnan(v)) return 0;
    return clampByte(Math::round(std::clamp(v, -1.0, 2.0) * 255));
}

// Builds a colour from a hue, a chroma and the amount added to every channel.
FlxColor fromHueChroma(double hue, double chroma, double match, double alpha) {
    if (std::isnan(chroma)) chroma = 0;
    // The sector is cast to int below, which is undefined for NaN.
    if (std::isnan(hue)) hue = 0;
    hue = std::fmod(hue, 360.0);
    // fmod keeps the sign of the hue: -30 stays -30 and becomes 330 here.
    if (hue < 0) hue += 360;
    double sector = hue / 60;
    // The middle channel rises and falls linearly across each pair of sectors. Hue 330 is sector
    // 5.5, whose remainder of 1.5 gives 1 - 0.5, so half the chroma is added to match.
    double mid = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1)) + match;
    double top = chroma + match;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
    case 0:
        r = top, g = mid, b = match;
        break;
    case 1:
        r = mid, g = top, b = match;
        break;
    case 2:
        r = match, g = top, b = mid;
        break;
    case 3:
        r = match, g = mid, b = top;
        break;
    case 4:
        r = mid, g = match, b = top;
        break;
    // Takes sector 5, and also 6, which appears when a tiny negative hue plus 360 rounds to 360.
    // There mid equals match, so the result is the same as for hue 0.
    default:
        r = top, g = match, b = mid;
        break;
    }
    return FlxColor::fromRGBFloat(r, g, b, alpha);
}

double maxChannel(FlxColor c) {
    return std::max({c.redFloat(), c.greenFloat(), c.blueFloat()});
}
double minChannel(FlxColor c) {
    return std::min({c.redFloat(), c.greenFloat(), c.blueFloat()});
}
} // namespace

FlxColor FlxColor::fromRGB(int r, int g, int b, int a) {
    // Clamping keeps a channel from spilling into its neighbour's bits, and the unsigned casts
    // keep the shift by 24 away from the sign bit.
    return FlxColor(static_cast<uint32_t>(clampByte(a)) << 24 | static_cast<uint32_t>(clampByte(r)) << 16 |
                    static_cast<uint32_t>(clampByte(g)) << 8 | static_cast<uint32_t>(clampByte(b)));
}

FlxColor FlxColor::fromRGBFloat(double r, double g, double b, double a) {
    return fromRGB(floatToByte(r), floatToByte(g), floatToByte(b), floatToByte(a));
}

FlxColor FlxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    double chroma = brightness * saturation;
    return fromHueChroma(hue, chroma, brightness - chroma, alpha);
}

FlxColor FlxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
    // Chroma peaks at lightness 0.5 and is 0 at both ends. With saturation 1 and lightness 0.75 it
    // is 0.5, so match is 0.5 and the channels span 0.5 to 1.
    double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    return fromHueChroma(hue, chroma, lightness - chroma / 2, alpha);
}

FlxColor FlxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    // Black scales what each ink leaves: cyan 0.2 with black 0.5 gives red 0.8 * 0.5 = 0.4.
    return fromRGBFloat((1 - cyan) * (1 - black), (1 - magenta) * (1 - black), (1 - yellow) * (1 - black),
                        alpha);
}

std::optional<FlxColor> FlxColor::fromString(std::string_view text) {
    std::string s = StringTools::trim(text);
    // Views into s, so s must outlive it and stay unmodified.
    std::string_view digits;
    if (s.starts_with("0x") || s.starts_with("0X"))
        digits = std::string_view(s).substr(2);
    else if (s.starts_with("#"))
        digits = std::string_view(s).substr(1);
    // A bare prefix leaves digits empty but is still rejected here as a malformed number. Digits
    // without a prefix, such as "FF0000", go on to the name lookup and fail there.
    if (!digits.empty() || s == "#" || s == "0x" || s == "0X") {
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        uint32_t v = 0;
        for (char c : digits) {
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return std::nullopt;
            // Each digit moves the earlier ones up four bits, so eight digits fill the 32 bits
            // exactly.
            v = v << 4 | static_cast<uint32_t>(d);
        }
        // "#FF8000" parses to 0x00FF8000 and becomes 0xFFFF8000.
        if (digits.size() == 6) v |= 0xFF000000u;
        return FlxColor(v);
    }
    static const std::pair<const char*, FlxColor> names[] = {{"TRANSPARENT", TRANSPARENT},
                                                             {"WHITE", WHITE},
                                                             {"GRAY", GRAY},
                                                             {"BLACK", BLACK},
                                                             {"GREEN", GREEN},
                                                             {"LIME", LIME},
                                                             {"YELLOW", YELLOW},
                                                             {"ORANGE", ORANGE},
                                                             {"RED", RED},
                                                             {"PURPLE", PURPLE},
                                                             {"BLUE", BLUE},
                                                             {"BROWN", BROWN},
                                                             {"PINK", PINK},
                                                             {"MAGENTA", MAGENTA},
                                                             {"CYAN", CYAN}};
    std::string upper = StringTools::toUpperCase(s);
    for (const auto& [name, colour] : names)
        if (upper == name) return colour;
    return std::nullopt;
}

FlxColor FlxColor::interpolate(FlxColor a, FlxColor b, double t) {
    // t is not clamped: going from 200 to 100 with t = 3 gives -100, which fromRGB turns into 0.
    // Halfway from 0 to 255 truncates to 127.
    auto mix = [t](int x, int y) { return Std::int_(x + (y - x) * t); };
    return fromRGB(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                   mix(a.alpha(), b.alpha()));
}

FlxColor& FlxColor::setRed(int v) {
    // The mask clears only this channel's byte, leaving the other three as they were; 300 is
    // stored as 255. The other integer setters follow the same pattern.
    value = (value & 0xFF00FFFFu) | static_cast<uint32_t>(clampByte(v)) << 16;
    return *this;
}
FlxColor& FlxColor::setGreen(int v) {
    value = (value & 0xFFFF00FFu) | static_cast<uint32_t>(clampByte(v)) << 8;
    return *this;
}
FlxColor& FlxColor::setBlue(int v) {
    value = (value & 0xFFFFFF00u) | static_cast<uint32_t>(clampByte(v));
    return *this;
}
FlxColor& FlxColor::setAlpha(int v) {
    value = (value & 0x00FFFFFFu) | static_cast<uint32_t>(clampByte(v)) << 24;
    return *this;
}
FlxColor& FlxColor::setRedFloat(double v) {
    return setRed(floatToByte(v));
}
FlxColor& FlxColor::setGreenFloat(double v) {
    return setGreen(floatToByte(v));
}
FlxColor& FlxColor::setBlueFloat(double v) {
    return setBlue(floatToByte(v));
}
FlxColor& FlxColor::setAlphaFloat(double v) {
    return setAlpha(floatToByte(v));
}

// Replaces all four channels: leaving out the alpha makes the colour opaque, whatever it was
// before.
FlxColor& FlxColor::setRGB(int r, int g, int b, int a) {
    *this = fromRGB(r, g, b, a);
    return *this;
}

FlxColor& FlxColor::setHSB(double hue, double saturation, double brightness, double alpha) {
    *this = fromHSB(hue, saturation, brightness, alpha);
    return *this;
}

double FlxColor::hue() const {
    double r = redFloat(), g = greenFloat(), b = blueFloat();
    // Takes the angle of the channels around the grey axis. Pure blue gives atan2(-1.732, -1), or
    // -120 degrees, which the next line turns into 240; a grey gives atan2(0, 0), which is 0.
    double h = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / Math::PI;
    if (h < 0) h += 360;
    // Adding 360 to a tiny negative angle can round to 360 itself, which would break the half-open
    // range.
    return h >= 360 ? 0 : h;
}

double FlxColor::saturation() const {
    return (maxChannel(*this) - minChannel(*this)) / brightness();
}

double FlxColor::brightness() const {
    return maxChannel(*this);
}

double FlxColor::lightness() const {
    return (maxChannel(*this) + minChannel(*this)) / 2;
}

FlxColor FlxColor::getDarkened(double factor) const {
    factor = std::clamp(factor, 0.0, 1.0);
    // Black has no saturation (NaN): it stays black.
    double s = saturation();
    return fromHSL(hue(), std::isnan(s) ? 0 : s, lightness() * (1 - factor), alphaFloat());
}

FlxColor FlxColor::getLightened(double factor) const {
    // Factor 1 reaches white. Black, whose NaN saturation is replaced by 0, turns into a neutral
    // grey: factor 0.2 gives lightness 0.2, or 51 in each colour channel.
    factor = std::clamp(factor, 0.0, 1.0);
    double s = saturation();
    double l = lightness();
    return fromHSL(hue(), std::isnan(s) ? 0 : s, l + (1 - l) * factor, alphaFloat());
}

FlxColor FlxColor::getInverted() const {
    // Alpha is kept, so inverting twice restores the original colour.
    return fromRGB(255 - red(), 255 - green(), 255 - blue(), alpha());
}

std::string FlxColor::toHexString(bool withAlpha, bool prefix) const {
    // Masking off the alpha byte leaves a value that fits in six digits.
    std::string digits = withAlpha ? StringTools::hex(value, 8) : StringTools::hex(value & 0xFFFFFF, 6);
    return prefix ? "0x" + digits : digits;
}

std::string FlxColor::toWebString() const {
    return "#" + StringTools::hex(value & 0xFFFFFF, 6);
}

FlxColor operator+(FlxColor a, FlxColor b) {
    // Both inputs' alpha is ignored. Red 200 + 100 clamps to 255, and in the subtraction below 50
    // - 100 clamps to 0.
    return FlxColor::fromRGB(a.red() + b.red(), a.green() + b.green(), a.blue() + b.blue());
}

FlxColor operator-(FlxColor a, FlxColor b) {
    return FlxColor::fromRGB(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

FlxColor operator*(FlxColor a, FlxColor b) {
    // Multiplies as fractions, so white leaves a channel unchanged and black zeroes it; 128 by 128
    // gives 64.
    return FlxColor::fromRGBFloat(a.redFloat() * b.redFloat(), a.greenFloat() * b.greenFloat(),
                                  a.blueFloat() * b.blueFloat());
}
