/*
 * Draws the reward pictures at once and prepares the reward sounds as jobs to run later. The
 * picture functions build canvases from plain shapes and rendered text, then hand them to the
 * writer as single PNGs or gather them in an atlas that writes its own sheet and description. Two
 * fonts made in generate are passed by reference through these functions. The sound jobs do no
 * synthesis until they are called, and each then uses a Synth of its own.
 */
#include "RewardArt.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "HudArt.h"
#include "OggEncoder.h"
#include "SoundArt.h"
#include "SparrowAtlas.h"
#include "Synth.h"
#include "TextArt.h"

#include <string>

namespace {

const std::string IMAGES = "assets/images/";

// Adds the extension itself, so callers pass the path without ".png".
void still(ContentWriter& out, const std::string& path, const Canvas& c) {
    out.write(path + ".png", c.png());
}

// The rim is a darker disc showing 3 pixels around the face at any size, because the two radii are
// size/2 - 1 and size/2 - 4. The bar in the middle scales with the coin: at size 40 it starts at
// (18, 10) and is 4 wide and 20 high.
Canvas coin(int size, std::uint32_t face) {
    Canvas c(size, size);
    c.fillCircle(size / 2.0, size / 2.0, size / 2.0 - 1, shade(face, 0.6));
    c.fillCircle(size / 2.0, size / 2.0, size / 2.0 - 4, face);
    c.fillRect(size * 0.45, size * 0.25, size * 0.1, size * 0.5, shade(face, 0.7));
    return c;
}

// A filled box with a 3-pixel dark border and its caption centred. The font size is fixed, so the
// text is not shrunk to fit: a caption 170 wide in a box 150 wide is drawn from x = -10. Callers
// have to choose a font and box that suit each other.
Canvas captioned(TextArt& font, int w, int h, std::uint32_t fill, const std::string& caption) {
    Canvas c(w, h, 0xFF101010);
    c.fillRect(3, 3, w - 6, h - 6, fill);
    Canvas text = font.render(caption, 0xFFFFFFFF, 0xFF000000, 2);
    c.draw(text, (w - text.width()) / 2, (h - text.height()) / 2);
    return c;
}

// One shop row: three looks per item, named as the shop plays them.
void buttons(ContentWriter& out, TextArt& font, const std::string& key, const std::vector<std::string>& items,
             std::uint32_t colour) {
    // Every look is an animation of a single frame, and the atlas appends the index, so the item
    // "max" ends up with "max unselected0000", "max selected0000" and "max outofstock0000".
    // Changing an id or the word after it changes the names in the written XML.
    SparrowAtlas atlas;
    for (const std::string& id : items) {
        atlas.addAnimation(id + " unselected", {captioned(font, 760, 110, colour, id)});
        atlas.addAnimation(id + " selected",
                           {captioned(font, 760, 110, shade(colour, 1.5), "> " + id + " <")});
        // A fixed grey replaces the row's colour, so sold items look alike in both button sheets.
        atlas.addAnimation(id + " outofstock", {captioned(font, 760, 110, 0xFF505050, id + ": sold")});
    }
    atlas.write(out, IMAGES + key);
}

void coinScreen(ContentWriter& out, TextArt& font) {
    still(out, "assets/shared/images/coinwhite", coin(40, 0xFFF0F0F0));
    still(out, "assets/shared/images/cointotal", coin(56, 0xFFFFC830));
    // The smaller pale disc on top of the red one leaves a red ring 12 pixels wide, and the text
    // goes on last so that it covers both.
    Canvas stamp(200, 200);
    stamp.fillCircle(100, 100, 96, 0xFFC02020);
    stamp.fillCircle(100, 100, 84, 0xFFFFE0E0);
    Canvas word = font.render("HARD x1.5", 0xFFC02020, 0xFFFFFFFF, 2);
    stamp.draw(word, (200 - word.width()) / 2, (200 - word.height()) / 2);
    still(out, "assets/shared/images/hardbonus", stamp);
}

void shop(ContentWriter& out, TextArt& font, TextArt& big) {
    still(out, IMAGES + "EmptyShop", captioned(big, 1280, 720, 0xFF302028, "The shop is closed"));
    // Just four bars 8 pixels thick are drawn, so the middle stays clear for whatever is shown
    // behind the frame. The far bars start at 620 - 8 = 612 and 1180 - 8 = 1172, which keeps them
    // inside the canvas.
    Canvas frame(1180, 620);
    frame.fillRect(0, 0, 1180, 8, 0xFFE0C080);
    frame.fillRect(0, 612, 1180, 8, 0xFFE0C080);
    frame.fillRect(0, 0, 8, 620, 0xFFE0C080);
    frame.fillRect(1172, 0, 8, 620, 0xFFE0C080);
    still(out, IMAGES + "Shop_UI", frame);
    still(out, IMAGES + "cointotal", coin(56, 0xFFFFC830));

    SparrowAtlas background;
    std::vector<Canvas> bounce;
    for (int f = 0; f < 4; ++f) {
        Canvas c(1280, 720, 0xFF402838);
        // The circle's centre alternates between y = 380 and y = 374, so four frames hold two
        // bounces and the last leads back into the first.
        c.fillCircle(900, 380 - 6 * (f % 2), 220, 0xFF603850);
        bounce.push_back(c);
    }
    background.addAnimation("shopbg", bounce);
    background.write(out, IMAGES + "shopbgreal");

    buttons(out, font, "shopbuttons", {"pibblebbq", "bluestreamer", "cordavel", "max", "autumn"}, 0xFF305090);
    buttons(out, font, "shopbuttons2", {"poutfit", "soutfit", "goutfit", "poutfit2"}, 0xFF309050);

    SparrowAtlas boom;
    std::vector<Canvas> frames;
    for (int f = 0; f < 6; ++f) {
        Canvas c(600, 300);
        // The burst grows and fades together. In the last frame, f = 5, the radii are 270 and 135
        // and the alpha is 105, which still fits the 600 by 300 canvas. The words are drawn
        // afterwards, so they do not fade with it.
        c.fillEllipse(300, 150, 120 + 30 * f, 60 + 15 * f, withAlpha(0xFFFFD040, 255 - 30 * f));
        Canvas word = big.render("PURCHASED!", 0xFFFFFFFF, 0xFF803000, 4);
        c.draw(word, (600 - word.width()) / 2, (300 - word.height()) / 2);
        frames.push_back(c);
    }
    boom.addAnimation("boom", frames);
    boom.write(out, IMAGES + "purchased");
}

void achievements(ContentWriter& out, TextArt& font) {
    Canvas grid(600, 600);
    for (int i = 0; i < 16; ++i) {
        // The factors keep each channel within 0..255 over all 16 cells: cell 15 gets red 240,
        // green 80 and blue 210. More cells would need smaller steps, since red would pass 255 at
        // i = 17.
        const std::uint32_t colour = argbOf(60 + 12 * i, 200 - 8 * i, 120 + (i % 4) * 30);
        Canvas cell = captioned(font, 150, 150, colour, std::to_string(i));
        // Cells fill the grid row by row, so cell 6 lands in column 2, row 1, at (300, 150). Four
        // cells of 150 pixels match the 600-pixel side exactly.
        grid.draw(cell, (i % 4) * 150, (i / 4) * 150);
    }
    still(out, IMAGES + "achievementgrid", grid);
    still(out, IMAGES + "lockedachievement", captioned(font, 150, 150, 0xFF404040, "?"));
}

void credits(ContentWriter& out, TextArt& font, TextArt& big) {
    // The icon keys the built-in credit rows name.
    const std::pair<const char*, std::uint32_t> icons[] = {
        {"velmora", 0xFF6040A0}, {"engine", 0xFF306080}, {"library", 0xFF408040}, {"font", 0xFFA06030}};
    for (const auto& [key, colour] : icons) {
        Canvas icon(150, 150);
        icon.fillCircle(75, 75, 70, shade(colour, 0.6));
        icon.fillCircle(75, 75, 62, colour);
        // The key's first letter becomes the picture's capital, "velmora" giving "V". The
        // arithmetic holds for lower-case ASCII letters, so a new key must start with one.
        Canvas letter = font.render(std::string(1, key[0] - 'a' + 'A'), 0xFFFFFFFF, 0xFF000000, 2);
        icon.draw(letter, (150 - letter.width()) / 2, (150 - letter.height()) / 2);
        still(out, IMAGES + "credits/" + key, icon);
    }
    // The backdrop "menuDesat" is drawn by the chart editor's art: one job per file.
    Canvas logo(800, 400);
    // The ellipse goes down first as a backing for both lines of text. Each line is centred by its
    // rendered width but has a fixed y, so a change of font size means adjusting 110 and 250 by
    // hand.
    logo.fillEllipse(400, 200, 390, 190, 0xFF2A1850);
    Canvas name = big.render("VELMORA", 0xFFFFD040, 0xFF401000, 6);
    logo.draw(name, (800 - name.width()) / 2, 110);
    Canvas sub = font.render("TESSALINE", 0xFF90E0FF, 0xFF002040, 3);
    logo.draw(sub, (800 - sub.width()) / 2, 250);
    still(out, IMAGES + "TessalineLogo", logo);
    // Credits for everything in the mods folder; the rows show before the built-in ones.
    out.write("mods/data/credits.txt", "Demo Pack\nGenerated Art::library::Drawn by the demo-content "
                                       "generator\\nfrom shapes and a free font.::::9060C0\n");
}

std::function<void(ContentWriter&)> effect(const std::string& path, double seconds,
                                           std::function<void(Synth&)> draw) {
    // The capture is by value, so the path, length and drawing function live on inside the job
    // after effect has returned.
    return [=](ContentWriter& out) {
        Synth s(SoundArt::SAMPLE_RATE, seconds);
        draw(s);
        // Levels are evened out after drawing and before encoding, because the encoder clamps
        // anything outside -1..1.
        s.normalise(0.7);
        out.write(path, OggEncoder::encode(s.samples(), s.rate()));
    };
}

} // namespace

void RewardArt::generate(ContentWriter& out) {
    // The small font serves buttons, icons and labels, the big one the headline words.
    TextArt font(HudArt::ART_FONT, 28), big(HudArt::ART_FONT, 64);
    coinScreen(out, font);
    shop(out, font, big);
    achievements(out, font);
    credits(out, font, big);
}

std::vector<std::function<void(ContentWriter&)>> RewardArt::soundJobs() {
    return {
        effect("assets/sounds/stamp.ogg", 0.4,
               [](Synth& s) {
                   s.kick(0, 0.9);
                   s.snare(0.02, 0.6);
               }),
        effect("assets/sounds/purchased.ogg", 0.8,
               [](Synth& s) {
                   // Three overlapping notes, 72, 76 and 80, start at 0, 0.1 and 0.2. The last
                   // ends at 0.6, inside the 0.8 seconds of the file.
                   for (int i = 0; i < 3; ++i)
                       s.tone(i * 0.1, 0.4, Synth::noteHz(72 + 4 * i), 0.4, Wave::Square);
               }),
        effect("assets/sounds/locked.ogg", 0.3, [](Synth& s) { s.sweep(0, 0.25, 220, 110, 0.6, Wave::Saw); }),
        effect("assets/sounds/unlock.ogg", 0.2, [](Synth& s) { s.tone(0, 0.15, 1320, 0.5, Wave::Sine); }),
    };
}
