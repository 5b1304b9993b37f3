#include "StoryEditorArt.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "HudArt.h"
#include "SparrowAtlas.h"
#include "TextArt.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string IMAGES = "assets/images/";

// A tall singer in a suit, nodding: `nod` moves the head down by that many pixels.
Canvas standing(double nod) {
    Canvas c(280, 420);
    const double cx = 140;
    c.fillRect(cx - 70, 170, 140, 230, 0xFF000000);
    c.fillRect(cx - 64, 176, 128, 218, 0xFF4A2A6A);
    c.fillPolygon({{cx - 14, 176}, {cx + 14, 176}, {cx, 240}}, 0xFFF0F0F0);
    c.fillEllipse(cx, 110 + nod, 56, 66, 0xFF000000);
    c.fillEllipse(cx, 110 + nod, 50, 60, 0xFFD8C0F0);
    c.fillRect(cx - 50, 50 + nod, 100, 26, 0xFF101010);
    c.fillCircle(cx - 18, 106 + nod, 6, 0xFF101010);
    c.fillCircle(cx + 18, 106 + nod, 6, 0xFF101010);
    c.line({cx - 16, 140 + nod}, {cx + 16, 140 + nod}, 4, 0xFF101010);
    return c;
}

// A small grey padlock, a plain shackle over a body with a keyhole.
Canvas padlock() {
    Canvas c(100, 120);
    c.fillEllipse(50, 42, 32, 36, 0xFF202020);
    c.fillEllipse(50, 42, 20, 24, 0x00000000);
    c.fillRect(10, 50, 80, 66, 0xFF909098);
    c.fillCircle(50, 76, 9, 0xFF202020);
    c.fillRect(46, 80, 8, 20, 0xFF202020);
    return c;
}

// White words with a black outline on a transparent canvas of their own size.
Canvas words(TextArt& font, const std::string& text) {
    return font.render(text, 0xFFFFFFFF, 0xFF000000, 3);
}

} // namespace

void StoryEditorArt::generate(ContentWriter& out) {
    SparrowAtlas dad;
    std::vector<Canvas> idle;
    for (int f = 0; f < 4; ++f) idle.push_back(standing(4 * std::sin(f * 3.14159265358979 / 2)));
    dad.addAnimation("M Dad Idle", idle);
    dad.write(out, IMAGES + "menucharacters/Menu_Dad");

    SparrowAtlas ui;
    ui.addAnimation("lock", {padlock()});
    ui.write(out, IMAGES + "campaign_menu_UI_assets");

    TextArt font(HudArt::ART_FONT, 48);
    out.write(IMAGES + "Menu_Tracks.png", words(font, "TRACKS").png());
    Canvas title(420, 90, 0xFF101010);
    title.fillRect(4, 4, 412, 82, 0xFF405060);
    const Canvas caption = words(font, "WEEK 1");
    title.draw(caption, (title.width() - caption.width()) / 2, (title.height() - caption.height()) / 2);
    out.write(IMAGES + "storymenu/week1.png", title.png());
}
