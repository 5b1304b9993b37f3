/*
 * Draws four frames of a nodding figure and writes them as one Sparrow atlas with a single idle
 * animation.
 */
#include "MenuCharacterEditorArt.h"

#include "Canvas.h"
#include "SparrowAtlas.h"

#include <cmath>
#include <vector>

namespace {

// A tall singer in a suit, nodding: `nod` moves the head down by that many pixels.
Canvas standing(double nod) {
    Canvas c(280, 420);
    const double cx = 140;
    c.fillRect(cx - 70, 170, 140, 230, 0xFF000000);
    c.fillRect(cx - 64, 176, 128, 218, 0xFF4A2A6A);
    c.fillPolygon({{cx - 14, 176}, {cx + 14, 176}, {cx, 240}}, 0xFFF0F0F0);
    // The head overlaps the suit, which starts at y 170: even raised by 4 pixels its outline
    // reaches 172, so no gap opens.
    c.fillEllipse(cx, 110 + nod, 56, 66, 0xFF000000);
    c.fillEllipse(cx, 110 + nod, 50, 60, 0xFFD8C0F0);
    c.fillRect(cx - 50, 50 + nod, 100, 26, 0xFF101010);
    c.fillCircle(cx - 18, 106 + nod, 6, 0xFF101010);
    c.fillCircle(cx + 18, 106 + nod, 6, 0xFF101010);
    c.line({cx - 16, 140 + nod}, {cx + 16, 140 + nod}, 4, 0xFF101010);
    return c;
}

} // namespace

void MenuCharacterEditorArt::generate(ContentWriter& out) {
    SparrowAtlas atlas;
    std::vector<Canvas> idle;
    // Quarter-turn steps give nods of about 0, 4, 0 and -4 pixels, so the loop closes smoothly.
    for (int f = 0; f < 4; ++f) idle.push_back(standing(4 * std::sin(f * 3.14159265358979 / 2)));
    atlas.addAnimation("M Dad Idle", idle);
    atlas.write(out, "assets/images/menucharacters/Menu_Dad");
}
