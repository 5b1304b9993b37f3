#include "ChartEditorArt.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "SparrowAtlas.h"

#include <vector>

void ChartEditorArt::generate(ContentWriter& out) {
    Canvas desat(1286, 730, 0xFF9A9A9A);
    for (int y = 0; y < 730; y += 40) desat.fillRect(0, y, 1286, 20, 0xFFA8A8A8);
    out.write("assets/images/menuDesat.png", desat.png());

    // A white diamond on a dark disc: reads as "something happens here" at cell size.
    Canvas marker(40, 40);
    marker.fillCircle(20, 20, 19, 0xFF303040);
    marker.fillPolygon({{20, 4}, {36, 20}, {20, 36}, {4, 20}}, 0xFFFFFFFF);
    marker.fillPolygon({{20, 11}, {29, 20}, {20, 29}, {11, 20}}, 0xFF60C0FF);
    out.write("assets/images/eventArrow.png", marker.png());

    // One bar per snap, from wide (4 steps) to narrow (half a step).
    const std::uint32_t colours[5] = {0xFFFF4040, 0xFF4080FF, 0xFFB040FF, 0xFF40E060, 0xFFFFD040};
    std::vector<Canvas> frames;
    for (int i = 0; i < 5; i++) {
        Canvas c(24, 24);
        c.fillRect(0, 8, 24, 8, 0xFF101010);
        c.fillRect(2, 10, 20 - i * 4, 4, colours[i]);
        frames.push_back(c);
    }
    SparrowAtlas atlas;
    atlas.addAnimation("chart_quant", frames);
    atlas.write(out, "assets/images/chart_quant");
}
