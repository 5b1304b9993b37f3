/*
 * Draws the play screen's overlay pieces, the health icons and the menu alphabet, and writes them
 * as single PNGs or atlases. generate(), icons() and alphabet() are separate entry points that
 * need no particular order, since none reads what another wrote. Small helpers return finished
 * canvases, and their callers either save these with still() or collect them as frames for a
 * SparrowAtlas.
 */
#include "HudArt.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "SparrowAtlas.h"
#include "TextArt.h"

#include <cmath>
#include <string>

namespace {
constexpr double PI = 3.141592653589793;

// A 3 pixel black border around a grey middle, so both sides must be larger than 6; the 400 by 19
// time bar gets a middle of 394 by 13.
Canvas bar(int w, int h) {
    Canvas c(w, h, 0xFF000000);
    c.fillRect(3, 3, w - 6, h - 6, 0xFF3B3B3B);
    return c;
}

void still(ContentWriter& out, const std::string& key, const Canvas& c) {
    out.write(key + ".png", c.png());
}

// A small pixel-art word: the text drawn small then blown up without smoothing.
Canvas pixelWord(TextArt& small, const std::string& text, std::uint32_t fill) {
    Canvas base = small.render(text, fill, 0xFF000000, 1, 1);
    Canvas big(base.width() * 2, base.height() * 2);
    // Each source pixel becomes a 2 by 2 block, so (5, 3) fills x 10 to 11 and y 6 to 7. Alpha is
    // the top byte: 127 is dropped, while 128 is drawn fully opaque.
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            std::uint32_t p = base.pixel(x, y);
            // Hard edges: the pixel look has no half-covered pixels.
            if ((p >> 24) >= 128) big.fillRect(x * 2, y * 2, 2, 2, withAlpha(p, 255));
        }
    return big;
}

// Style 0, or any number without a branch here, gives a head without hair. The black disc is 4
// pixels larger than the skin and forms the outline. Hair is painted before the eyes, so it cannot
// hide them.
Canvas face(std::uint32_t skin, std::uint32_t hair, bool losing, int style) {
    Canvas c(150, 150);
    c.fillCircle(75, 80, 58, 0xFF000000);
    c.fillCircle(75, 80, 54, skin);
    if (style == 1) c.fillEllipse(75, 38, 60, 26, hair); // cap or hair
    if (style == 2) c.fillEllipse(75, 36, 56, 30, hair); // long hair
    if (style == 2) c.fillRect(20, 40, 20, 80, hair);
    if (style == 3) c.fillPolygon({{30, 40}, {45, 5}, {60, 35}}, hair); // two points
    if (style == 3) c.fillPolygon({{90, 35}, {105, 5}, {120, 40}}, hair);
    double eyeY = losing ? 78 : 72;
    c.fillEllipse(55, eyeY, 8, losing ? 4 : 10, 0xFF101010);
    c.fillEllipse(95, eyeY, 8, losing ? 4 : 10, 0xFF101010);
    if (losing) {
        // Two strokes that meet at a peak in the middle, higher than their ends, make the mouth
        // turn down.
        c.line({50, 112}, {75, 102}, 6, 0xFF101010);
        c.line({75, 102}, {100, 112}, 6, 0xFF101010);
    } else {
        // The smile is what remains of a dark ellipse once a skin-coloured one, set 5 pixels
        // higher, has covered its upper part: a crescent whose middle runs from y 108 to y 117.
        c.fillEllipse(75, 105, 24, 12, 0xFF101010);
        c.fillEllipse(75, 100, 24, 8, skin);
    }
    return c;
}

// Two 150 pixel squares side by side, the normal face on the left and the losing face on the
// right.
Canvas iconPair(std::uint32_t skin, std::uint32_t hair, int style) {
    Canvas c(300, 150);
    c.draw(face(skin, hair, false, style), 0, 0);
    c.draw(face(skin, hair, true, style), 150, 0);
    return c;
}

void coinAndShine(ContentWriter& out) {
    SparrowAtlas coin;
    std::vector<Canvas> spin;
    for (int f = 0; f < 8; ++f) {
        Canvas c(200, 200);
        // The coin's width follows the absolute cosine over half a turn, which is back at full
        // width where frame 8 would be, so the eight frames loop smoothly.
        double squash = std::fabs(std::cos(f * PI / 8));
        // At frame 4 the cosine is practically zero and the coin is edge-on. The lower limits then
        // give radii of 6 for the rim, 3 for the face and 2 for the highlight; without them the
        // rim would vanish and the face's radius would be negative.
        double rx = std::max(6.0, 90 * squash);
        c.fillEllipse(100, 100, rx, 90, 0xFF8A5A00);
        c.fillEllipse(100, 100, std::max(3.0, rx - 12), 78, 0xFFF2C230);
        c.fillEllipse(100 - rx * 0.3, 70, std::max(2.0, rx * 0.2), 20, 0xFFFFF2B0);
        spin.push_back(c);
    }
    coin.addAnimation("youspinmerightroundbabyrightround", spin);
    coin.write(out, "assets/shared/images/coin");

    SparrowAtlas shine;
    std::vector<Canvas> sparkle;
    for (int f = 0; f < 6; ++f) {
        Canvas c(160, 160);
        // The core swells from 20 to about 31 and shrinks back to 20 by frame 5.
        double r = 20 + 12 * std::sin(f * PI / 5);
        for (int k = 0; k < 4; ++k) {
            // Four lines through the centre, 45 degrees apart, make eight rays, thick and thin in
            // turn. Adding 0.1 radians per frame turns the whole star slowly.
            double a = k * PI / 4 + f * 0.1;
            c.line({80 - std::cos(a) * r * 3, 80 - std::sin(a) * r * 3},
                   {80 + std::cos(a) * r * 3, 80 + std::sin(a) * r * 3}, k % 2 ? 5 : 9,
                   withAlpha(0xFFFFFFD0, 200));
        }
        c.fillCircle(80, 80, r, 0xFFFFFFFF);
        sparkle.push_back(c);
    }
    shine.addAnimation("shine", sparkle);
    shine.write(out, "assets/shared/images/shine");
}

Canvas checkbox(double fill, bool tick) {
    Canvas c(110, 110);
    c.fillRect(8, 8, 94, 94, 0xFF000000);
    c.fillRect(16, 16, 78, 78, 0xFFFFFFFF);
    // fill is a share from 0 to 1 of the 78 pixel white square, grown from the centre at 55: 0.5
    // gives a 39 pixel square starting at 35.5, and 1 covers the white exactly.
    if (fill > 0) c.fillRect(55 - 39 * fill, 55 - 39 * fill, 78 * fill, 78 * fill, 0xFF3AC24E);
    if (tick) {
        c.line({30, 58}, {48, 78}, 12, 0xFF000000);
        c.line({48, 78}, {84, 30}, 12, 0xFF000000);
    }
    return c;
}

void checkboxAnim(ContentWriter& out) {
    SparrowAtlas atlas;
    // "checkbox" begins every other name in this atlas, and "checkbox anim" begins "checkbox anim
    // reverse". A search by prefix therefore needs the frame digit as well to pick out one of the
    // shorter names.
    atlas.addAnimation("checkbox", {checkbox(0, false)}); // "checkbox0"
    std::vector<Canvas> on, off;
    // Turning on fills from 1/6 to full and shows the tick from frame 4. Turning off starts at
    // 5/6, one step below the finished box, keeps the tick for two frames and ends empty.
    for (int f = 0; f < 6; ++f) {
        on.push_back(checkbox((f + 1) / 6.0, f >= 4));
        off.push_back(checkbox((6 - f) / 6.0 - 1 / 6.0, f < 2));
    }
    atlas.addAnimation("checkbox anim reverse", off);
    atlas.addAnimation("checkbox anim", on); // "checkbox anim0"
    atlas.addAnimation("checkbox finish", {checkbox(1, true)});
    atlas.write(out, "assets/images/checkboxanim");
}
} // namespace

void HudArt::generate(ContentWriter& out) {
    still(out, "assets/images/timeBar", bar(400, 19));
    {
        // A soft dark frame around the screen.
        Canvas overlay(1280, 720);
        // Forty nested one-pixel rings, with alpha falling from 120 at the screen's edge to 3 at
        // the innermost.
        for (int i = 0; i < 40; ++i) {
            std::uint32_t edge = argbOf(0, 0, 0, 120 - i * 3);
            overlay.fillRect(i, i, 1280 - 2 * i, 1, edge);
            overlay.fillRect(i, 719 - i, 1280 - 2 * i, 1, edge);
            // The side strips start one pixel below the top row and stop one above the bottom row.
            // The corners are thus painted once, and blending does not darken them.
            overlay.fillRect(i, i + 1, 1, 718 - 2 * i, edge);
            overlay.fillRect(1279 - i, i + 1, 1, 718 - 2 * i, edge);
        }
        still(out, "assets/images/overlay", overlay);
    }

    // The word table below keeps pointers to these fonts, so they must stay alive until its loop
    // has finished.
    TextArt big(ART_FONT, 150), medium(ART_FONT, 110), digits(ART_FONT, 80), small(ART_FONT, 14);
    struct Word {
        const char* key;
        const char* text;
        std::uint32_t fill;
        TextArt* font;
    };
    const Word words[] = {{"ready", "READY?", 0xFFFFE14D, &big},  {"set", "SET", 0xFF63D5FF, &big},
                          {"go", "GO!", 0xFFFF6FB5, &big},        {"sick", "SICK!!", 0xFF3CF0FF, &medium},
                          {"good", "GOOD!", 0xFF5CF05C, &medium}, {"bad", "BAD", 0xFFF0A03C, &medium},
                          {"shit", "SHIT", 0xFF9A6A4A, &medium},  {"combo", "COMBO", 0xFFFFFFFF, &medium}};
    for (const Word& w : words) {
        still(out, std::string("assets/images/") + w.key, w.font->render(w.text, w.fill, 0xFF000000, 7));
        // The pixel version of "go" is saved as "date-pixel"; the other words keep their key. The
        // key is wrapped in a string because comparing it directly with "go" would compare
        // addresses, not text.
        std::string pixelKey = std::string(w.key) == "go" ? "date" : w.key;
        still(out, "assets/images/pixelUI/" + pixelKey + "-pixel", pixelWord(small, w.text, w.fill));
    }
    for (int d = 0; d <= 9; ++d) {
        std::string digit = std::to_string(d);
        still(out, "assets/images/num" + digit, digits.render(digit, 0xFFFFFFFF, 0xFF000000, 6));
        still(out, "assets/images/pixelUI/num" + digit + "-pixel", pixelWord(small, digit, 0xFFFFFFFF));
    }
    coinAndShine(out);
    checkboxAnim(out);
}

void HudArt::icons(ContentWriter& out) {
    // The character file for "pocket" names this icon, "face", as its health icon.
    still(out, "assets/images/icons/icon-face", iconPair(0xFFC8C8C8, 0xFF808080, 0));
    still(out, "assets/images/icons/icon-bf", iconPair(0xFFFFD8B0, 0xFF2E9BD6, 1));
    still(out, "assets/images/icons/icon-gf", iconPair(0xFFFFD8B0, 0xFFB0203A, 2));
    still(out, "assets/images/icons/icon-dad", iconPair(0xFFE8C8F0, 0xFF3A1A5A, 3));
}

void HudArt::alphabet(ContentWriter& out) {
    TextArt font(ART_FONT, 56);
    SparrowAtlas atlas;
    // Three frames per character, swaying a little, so the menus' letters look alive.
    auto add = [&](const std::string& prefix, const std::string& glyph, bool bold) {
        std::vector<Canvas> frames;
        for (int f = 0; f < 3; ++f) {
            Canvas text =
                bold ? font.render(glyph, 0xFFFFFFFF, 0xFF000000, 5) : font.render(glyph, 0xFF000000, 0, 0);
            // The 4 spare pixels leave room for the sway: the text sits at (0, 0), (2, 1) and (1,
            // 2) in turn, so it is never shifted past the edge.
            Canvas frame(text.width() + 4, text.height() + 4);
            frame.draw(text, f == 1 ? 2 : (f == 2 ? 1 : 0), f == 1 ? 1 : (f == 2 ? 2 : 0));
            frames.push_back(frame);
        }
        atlas.addAnimation(prefix, frames);
    };
    for (char c = 'a'; c <= 'z'; ++c) {
        // Moves the letter to the same place in the upper-case range: for 'c' that is 99 - 97 + 65
        // = 67, 'C'. Bold exists for capitals alone.
        std::string lower(1, c), upper(1, char(c - 'a' + 'A'));
        add(upper + " bold", upper, true);
        add(lower + " lowercase", lower, false);
        add(upper + " capital", upper, false);
    }
    for (char c = '0'; c <= '9'; ++c) {
        std::string d(1, c);
        // Digits have no space after "bold", as in "bold7", while the symbols below do, as in
        // "bold $", and letters put the word last.
        add("bold" + d, d, true);
        add(d, d, false);
    }
    const std::string symbols = "|~#$%()*+-:;<=>@[]^_.,'!?";
    for (char c : symbols) {
        std::string s(1, c);
        // Some symbols are spelled out, and not the same ones in both styles: a comma is "bold ,"
        // in bold but "comma" in plain. These spellings are the names stored in the atlas, so they
        // have to stay letter for letter as they are.
        std::string boldName = c == '!'    ? "EXCLAMATION POINT bold"
                               : c == '\'' ? "APOSTRAPHIE bold"
                               : c == '.'  ? "PERIOD bold"
                               : c == '?'  ? "QUESTION MARK bold"
                                           : "bold " + s;
        std::string plainName = c == '#'    ? "hashtag"
                                : c == '.'  ? "period"
                                : c == '\'' ? "apostraphie"
                                : c == '?'  ? "question mark"
                                : c == '!'  ? "exclamation point"
                                : c == ','  ? "comma"
                                            : s;
        add(boldName, s, true);
        add(plainName, s, false);
    }
    atlas.write(out, "assets/images/alphabet");
}
