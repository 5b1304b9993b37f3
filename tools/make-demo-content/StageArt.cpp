/*
 * Paints the four pieces of stage scenery and writes each as a PNG. Each block has its own canvas
 * and paints from back to front, so later shapes cover earlier ones and the order of calls
 * matters.
 */
#include "StageArt.h"

#include "Canvas.h"
#include "ContentWriter.h"

namespace {
void still(ContentWriter& out, const char* name, const Canvas& c) {
    out.write(std::string("assets/shared/images/") + name + ".png", c.png());
}
} // namespace

void StageArt::generate(ContentWriter& out) {
    {
        // A dim theatre wall with panels.
        Canvas back(1920, 1100);
        back.gradientRect(0, 0, 1920, 1100, 0xFF1B1530, 0xFF3A2C4E);
        for (int col = 0; col < 8; ++col)
            for (int row = 0; row < 3; ++row) {
                // The last panel starts at (1684, 680) and ends at (1884, 940), clear of the right
                // edge and of the dark strip at y = 1000.
                double x = 60 + col * 232, y = 80 + row * 300;
                back.fillRect(x, y, 200, 260, 0xFF2A2140);
                back.fillRect(x + 10, y + 10, 180, 240, 0xFF31274A);
            }
        back.fillRect(0, 1000, 1920, 100, 0xFF140F22);
        still(out, "stageback", back);
    }
    {
        // Wooden boards in perspective.
        Canvas front(2000, 420);
        front.fillPolygon({{120, 0}, {1880, 0}, {2000, 420}, {0, 420}}, 0xFF6B4326);
        for (int i = 1; i < 7; ++i) {
            double y = i * 60;
            // The seams follow the sloping sides, which move out 120 pixels over 420, about 0.285
            // per row. The width grows by twice that: at y = 360 a seam runs from about 17 to
            // 1983.
            front.fillRect(120 - y * 0.285, y, 1760 + y * 0.57, 4, 0xFF4A2C18);
        }
        for (int i = 0; i <= 20; ++i) {
            double top = 120 + i * 88, bottom = i * 100;
            front.line({top, 0}, {bottom, 420}, 3, 0xFF54331C);
        }
        front.fillRect(120, 0, 1760, 10, 0xFF8A5A36);
        still(out, "stagefront", front);
    }
    {
        // A hanging lamp throwing a soft cone.
        Canvas light(260, 620);
        // Painted first and nearly transparent, with alpha 40, so that the lamp covers the top of
        // the cone.
        light.fillPolygon({{110, 90}, {150, 90}, {250, 620}, {10, 620}}, argbOf(255, 245, 200, 40));
        light.fillRect(124, 0, 12, 60, 0xFF202020);
        light.fillPolygon({{90, 60}, {170, 60}, {190, 100}, {70, 100}}, 0xFF2C2C2C);
        light.fillEllipse(130, 100, 40, 10, 0xFFFFF3C0);
        still(out, "stage_light", light);
    }
    {
        // Red curtains on both sides and along the top; the middle stays clear.
        Canvas curtains(2600, 1300);
        for (int side = 0; side < 2; ++side) {
            double x0 = side ? 2600 - 520 : 0;
            curtains.fillRect(x0, 0, 520, 1300, 0xFF7A0F1E);
            for (int fold = 0; fold < 8; ++fold)
                curtains.fillRect(x0 + 20 + fold * 64, 0, 22, 1300, 0xFF5C0A16);
        }
        curtains.fillRect(0, 0, 2600, 190, 0xFF8A1424);
        // The scallops are 108 wide but 100 apart, so they overlap by 8 and leave no gaps. Their
        // lower halves hang down to y = 230.
        for (int s = 0; s < 26; ++s) curtains.fillEllipse(50 + s * 100, 190, 54, 40, 0xFF8A1424);
        still(out, "stagecurtains", curtains);
    }
}
