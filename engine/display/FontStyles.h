#pragma once
// The text options shared by the layout, the renderer and FlxText.

#include <string>
#include <string_view>

enum class FlxTextAlign { LEFT, CENTER, RIGHT, JUSTIFY };

enum class FlxTextBorderStyle { NONE, SHADOW, OUTLINE, OUTLINE_FAST };

namespace FontStyles {
// "left", "center", "right", "justify" (any case, trimmed); anything else is LEFT.
FlxTextAlign alignFromString(std::string_view name);
std::string alignToString(FlxTextAlign align);
} // namespace FontStyles
