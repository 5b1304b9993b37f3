/*
 * Converts text alignments between their names and enum values. Both directions fall back to left,
 * so each enum value survives a round trip.
 */
#include "display/FontStyles.h"

#include <cctype>

namespace FontStyles {

FlxTextAlign alignFromString(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    std::string lower(name);
    // tolower is undefined for negative values other than EOF, and a plain char holding a
    // non-ASCII byte can be negative, hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "center") return FlxTextAlign::CENTER;
    if (lower == "right") return FlxTextAlign::RIGHT;
    if (lower == "justify") return FlxTextAlign::JUSTIFY;
    return FlxTextAlign::LEFT;
}

std::string alignToString(FlxTextAlign align) {
    switch (align) {
    case FlxTextAlign::CENTER:
        return "center";
    case FlxTextAlign::RIGHT:
        return "right";
    case FlxTextAlign::JUSTIFY:
        return "justify";
    case FlxTextAlign::LEFT:
        break;
    }
    return "left";
}

} // namespace FontStyles
