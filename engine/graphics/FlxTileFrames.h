#pragma once
// Grid frames: a graphic cut into equal tiles, row-major, partial tiles dropped.

#include "graphics/FlxFramesCollection.h"

class FlxTileFrames : public FlxFramesCollection {
public:
    using FlxFramesCollection::FlxFramesCollection;

    // Cached in the graphic per tile size. Null when a side is ≤ 0 or the graphic is smaller than
    // one tile.
    static Ref<FlxTileFrames> fromGraphic(const Ref<FlxGraphic>& graphic, int tileWidth, int tileHeight);

    int tileWidth = 0;
    int tileHeight = 0;
};
