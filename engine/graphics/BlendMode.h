#pragma once
// Blend modes a sprite can be drawn with. The renderer honours NORMAL, ADD, MULTIPLY, SCREEN,
// SUBTRACT, DARKEN and LIGHTEN; the others draw as NORMAL.

#include <string_view>

enum class BlendMode {
    NORMAL,
    ADD,
    ALPHA,
    DARKEN,
    DIFFERENCE,
    ERASE,
    HARDLIGHT,
    INVERT,
    LAYER,
    LIGHTEN,
    MULTIPLY,
    OVERLAY,
    SCREEN,
    SHADER,
    SUBTRACT,
};
