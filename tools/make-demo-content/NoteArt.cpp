/*
 * Builds the note, splash and pixel-stage sheets, each in a normal and a hurt version. arrow gives
 * the lane's outline as points, grown scales it for rims and highlights, and noteFrame and the
 * pixel sheet fill the results in layers. The lane number, 0 to 3, ties everything together: it
 * picks the turn, colour and name parts of a frame. Hurt sheets change colours but keep the
 * animation names and cell layout, so either version can stand in for the other.
 */
#include "NoteArt.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "SparrowAtlas.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr int NOTE_SIZE = 156;
constexpr int HOLD_WIDTH = 50;
// The four arrays here are indexed by lane, so their order must stay the same: lane 0 is purple,
// LEFT and left.
constexpr const char* COLOURS[4] = {"purple", "blue", "green", "red"};
constexpr const char* DIRECTIONS[4] = {"LEFT", "DOWN", "UP", "RIGHT"};
constexpr const char* LOWER[4] = {"left", "down", "up", "right"};
constexpr std::uint32_t LANE_COLOURS[4] = {0xFFC24B99, 0xFF00C8F0, 0xFF12D505, 0xFFF9393F};

// An arrow pointing up, then turned to the lane: 0 left, 1 down, 2 up, 3 right.
std::vector<Vec2> arrow(double cx, double cy, double size, int lane) {
    // Points lie around the origin in units of the arrow's size, with y growing downwards, so the
    // tip at -0.5 is the top.
    static const std::vector<Vec2> UP = {{0, -0.5},    {0.46, -0.02}, {0.2, -0.02},  {0.2, 0.46},
                                         {-0.2, 0.46}, {-0.2, -0.02}, {-0.46, -0.02}};
    // Turns in radians by lane. For lane 0 the tip (0, -0.5) becomes (-0.5, 0), which points left.
    static constexpr double TURN[4] = {-1.5707963267948966, 3.141592653589793, 0, 1.5707963267948966};
    double c = std::cos(TURN[lane]), s = std::sin(TURN[lane]);
    std::vector<Vec2> out;
    for (const Vec2& p : UP)
        out.push_back({cx + (p.x * c - p.y * s) * size, cy + (p.x * s + p.y * c) * size});
    return out;
}

// The arrow grown outwards for its outline.
std::vector<Vec2> grown(const std::vector<Vec2>& poly, double cx, double cy, double factor) {
    std::vector<Vec2> out;
    // Points move along the line from the centre. A factor above 1 makes a rim, and one below 1,
    // such as 0.55 in noteFrame, makes the inner highlight.
    for (const Vec2& p : poly) out.push_back({cx + (p.x - cx) * factor, cy + (p.y - cy) * factor});
    return out;
}

Canvas noteFrame(int lane, std::uint32_t body, std::uint32_t rim, double scale, std::uint32_t glow = 0,
                 double glowRadius = 0, bool cross = false) {
    Canvas c(NOTE_SIZE, NOTE_SIZE);
    double mid = NOTE_SIZE / 2.0;
    // Layers go from back to front: glow, rim, body, highlight, cross. A glow of 0 means none.
    if (glow) c.fillCircle(mid, mid, glowRadius, glow);
    // At scale 1 the rim's tip lies about 68 pixels from the middle; at 1.09, the largest scale
    // used, about 74, still inside the half size of 78.
    auto shape = arrow(mid, mid, NOTE_SIZE * 0.76 * scale, lane);
    c.fillPolygon(grown(shape, mid, mid, 1.14), rim);
    c.fillPolygon(shape, body);
    c.fillPolygon(grown(shape, mid, mid, 0.55), shade(body, 1.25));
    if (cross) {
        c.line({mid - 26, mid - 26}, {mid + 26, mid + 26}, 12, 0xFF1A0000);
        c.line({mid - 26, mid + 26}, {mid + 26, mid - 26}, 12, 0xFF1A0000);
    }
    return c;
}

Canvas holdPiece(std::uint32_t colour, bool end) {
    Canvas c(HOLD_WIDTH, end ? 64 : 44);
    // A middle piece fills its full height of 44, so stacked pieces meet without a gap. An end
    // stops at 40 and is closed by an ellipse of the same width that reaches 62 of 64.
    c.fillRect(6, 0, HOLD_WIDTH - 12, end ? 40 : 44, withAlpha(colour, 230));
    c.fillRect(16, 0, HOLD_WIDTH - 32, end ? 40 : 44, withAlpha(shade(colour, 1.3), 230));
    if (end) c.fillEllipse(HOLD_WIDTH / 2.0, 40, HOLD_WIDTH / 2.0 - 6, 22, withAlpha(colour, 230));
    return c;
}

void noteSkin(ContentWriter& out, const std::string& key, bool hurt) {
    SparrowAtlas atlas;
    for (int lane = 0; lane < 4; ++lane) {
        std::uint32_t body = hurt ? 0xFF3A0A14 : LANE_COLOURS[lane];
        std::uint32_t rim = hurt ? 0xFFB01030 : 0xFF101010;
        std::string colour = COLOURS[lane];
        // Scroll note ("purple0" takes "purple0000").
        atlas.addAnimation(colour, {noteFrame(lane, body, rim, 1.0, 0, 0, hurt)});
        // Hold pieces and ends; the purple end keeps its misspelled name.
        atlas.addAnimation(colour + " hold piece", {holdPiece(body, false)});
        atlas.addAnimation(lane == 0 ? "pruple end hold" : colour + " hold end", {holdPiece(body, true)});
        // Receptor at rest, pressed and confirming.
        atlas.addAnimation(std::string("arrow") + DIRECTIONS[lane],
                           {noteFrame(lane, 0xFF87A3AD, 0xFF1C2A30, 1.0)});
        // The pressed arrow starts at 0.9 of its size and recovers to 0.95, a little lighter.
        atlas.addAnimation(
            std::string(LOWER[lane]) + " press",
            {noteFrame(lane, shade(body, 0.7), rim, 0.9), noteFrame(lane, shade(body, 0.8), rim, 0.95)});
        // Over four frames the arrow shrinks from 1.09 to 1.0 while the glow spreads from about 56
        // to 75 pixels and its alpha falls from 150 to 60.
        std::vector<Canvas> confirm;
        for (int f = 0; f < 4; ++f)
            confirm.push_back(noteFrame(lane, shade(body, 1.2), 0xFFFFFFFF, 1.0 + 0.03 * (3 - f),
                                        withAlpha(body, 150 - 30 * f), NOTE_SIZE * (0.36 + 0.04 * f), hurt));
        atlas.addAnimation(std::string(LOWER[lane]) + " confirm", confirm);
    }
    atlas.write(out, key);
}

void splashSkin(ContentWriter& out, const std::string& key, bool hurt) {
    SparrowAtlas atlas;
    constexpr int SIZE = 220;
    for (int lane = 0; lane < 4; ++lane)
        for (int variant = 1; variant <= 2; ++variant) {
            std::uint32_t colour = hurt ? 0xFF8A1020 : LANE_COLOURS[lane];
            std::vector<Canvas> frames;
            for (int f = 0; f < 5; ++f) {
                Canvas c(SIZE, SIZE);
                // The rays reach from 30 to 102 pixels over five frames, inside the half size of
                // 110, while alpha falls from 255 to 75. More frames would need smaller steps in
                // reach, alpha and width.
                double mid = SIZE / 2.0, reach = 30 + f * 18;
                int alpha = 255 - f * 45;
                int rays = variant == 1 ? 6 : 8;
                for (int r = 0; r < rays; ++r) {
                    // Variant 2 has eight rays instead of six and starts half a gap further round;
                    // both turn slightly with each frame.
                    double a = (r + 0.5 * (variant - 1)) * 6.283185307179586 / rays + f * 0.08;
                    c.line({mid + std::cos(a) * reach * 0.4, mid + std::sin(a) * reach * 0.4},
                           {mid + std::cos(a) * reach, mid + std::sin(a) * reach}, 14 - f * 2,
                           withAlpha(colour, alpha));
                }
                c.fillCircle(mid, mid, 20 - f * 3, withAlpha(shade(colour, 1.4), alpha));
                frames.push_back(c);
            }
            atlas.addAnimation("note splash " + std::string(COLOURS[lane]) + " " + std::to_string(variant),
                               frames);
        }
    atlas.write(out, key);
}

// Pixel-stage sheets are plain grids: 4 columns of lanes; 5 rows (receptor, note, pressed, confirm
// twice) for notes and receptors, 2 rows (hold piece, hold end) for the ENDS sheet.
void pixelSkin(ContentWriter& out, const std::string& key, bool hurt) {
    constexpr int CELL = 17;
    Canvas sheet(CELL * 4, CELL * 5);
    for (int lane = 0; lane < 4; ++lane) {
        std::uint32_t body = hurt ? 0xFF3A0A14 : LANE_COLOURS[lane];
        // Indexed by row, so this order is the sheet's layout from top to bottom.
        const std::array<std::uint32_t, 5> rows = {0xFF87A3AD, body, shade(body, 0.7), 0xFFFFFFFF,
                                                   shade(body, 1.3)};
        for (int row = 0; row < 5; ++row) {
            double cx = lane * CELL + CELL / 2.0, cy = row * CELL + CELL / 2.0;
            // No atlas describes this sheet, so cell position alone identifies a frame: lane 1 in
            // row 2 is centred at (25.5, 42.5).
            auto shape = arrow(cx, cy, CELL * 0.9, lane);
            sheet.fillPolygon(grown(shape, cx, cy, 1.15), 0xFF000000);
            sheet.fillPolygon(shape, rows[size_t(row)]);
        }
    }
    out.write(key + ".png", sheet.png());

    constexpr int END_W = 7, END_H = 6;
    Canvas ends(END_W * 4, END_H * 2);
    for (int lane = 0; lane < 4; ++lane) {
        std::uint32_t body = hurt ? 0xFF3A0A14 : LANE_COLOURS[lane];
        // A free pixel on either side keeps neighbouring lanes apart. The end piece below is 2
        // pixels shorter than its cell, so the hold stops before the edge.
        ends.fillRect(lane * END_W + 1, 0, END_W - 2, END_H, body);
        ends.fillRect(lane * END_W + 1, END_H, END_W - 2, END_H - 2, body);
    }
    out.write(key + "ENDS.png", ends.png());
}
} // namespace

void NoteArt::generate(ContentWriter& out) {
    noteSkin(out, "assets/images/NOTE_assets", false);
    noteSkin(out, "assets/images/HURTNOTE_assets", true);
    splashSkin(out, "assets/images/noteSplashes", false);
    splashSkin(out, "assets/images/HURTnoteSplashes", true);
    pixelSkin(out, "assets/images/pixelUI/NOTE_assets", false);
    pixelSkin(out, "assets/images/pixelUI/HURTNOTE_assets", true);
}
