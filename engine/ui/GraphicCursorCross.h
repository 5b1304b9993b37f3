#pragma once
// The debugger's cross-hair cursor: an 11 × 11 white cross with a one-pixel gap at its centre, for
// sprites that mark a point (a camera target, a pivot).

#include "core/Ref.h"

class BitmapData;
class FlxGraphic;

class GraphicCursorCross {
public:
    static constexpr const char* KEY = "flixel/images/debugger/cursorCross.png";
    // The cached graphic (drawn on first use).
    static Ref<FlxGraphic> graphic();
    static Ref<BitmapData> draw();
};
