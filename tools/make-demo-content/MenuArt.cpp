/*
 * Paints the menus' pictures and writes them, with the JSON that describes some of them, through
 * one ContentWriter. Small helpers build a panel, a bobbing caption or a round figure; the section
 * functions below combine these into single PNGs or collect frames into a SparrowAtlas under the
 * animation names the menus play. The sections share the fonts made in generate and do not read
 * each other's output, but some names must agree between them, such as the locked weeks' picture
 * and JSON file names.
 */
#include "MenuArt.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "HudArt.h"
#include "SparrowAtlas.h"
#include "TextArt.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr double PI = 3.141592653589793;
// Used for single pictures and JSON files. The atlas writes spell the same folder out in full, so
// moving it means changing both.
const std::string IMAGES = "assets/images/";

// The key is a path below the image folder without its extension and may hold a subfolder:
// "storymenu/tutorial" becomes assets/images/storymenu/tutorial.png.
void still(ContentWriter& out, const std::string& key, const Canvas& c) {
    out.write(IMAGES + key + ".png", c.png());
}

// A flat panel with a border and an optional caption in the middle.
Canvas panel(TextArt& font, int w, int h, std::uint32_t fill, const std::string& caption = "",
             std::uint32_t border = 0xFF101010) {
    // The whole canvas starts in the border colour and the fill is inset by 4 pixels, which leaves
    // the rim. A 200 by 60 panel gets a 192 by 52 middle.
    Canvas c(w, h, border);
    c.fillRect(4, 4, w - 8, h - 8, fill);
    if (!caption.empty()) {
        Canvas text = font.render(caption, 0xFFFFFFFF, 0xFF000000, 3);
        c.draw(text, (w - text.width()) / 2, (h - text.height()) / 2);
    }
    return c;
}

// One caption drawn a few times with a bob: a looping animation of `frames` frames.
std::vector<Canvas> bobbing(TextArt& font, const std::string& caption, int w, int h, std::uint32_t fill,
                            int frames = 4) {
    std::vector<Canvas> out;
    for (int f = 0; f < frames; ++f) {
        Canvas c(w, h);
        // Bar and caption shift by the same 4 pixels on odd frames, so they move as one. At height
        // 140 the bar is 128 tall and ends at 134 or 138, inside the frame. Just two positions
        // exist; further frames repeat them.
        c.fillRect(0, 6 + (f % 2) * 4, w, h - 12, fill);
        Canvas text = font.render(caption, 0xFFFFFFFF, 0xFF000000, 3);
        c.draw(text, (w - text.width()) / 2, (h - text.height()) / 2 + (f % 2) * 4);
        out.push_back(c);
    }
    return out;
}

// A round character with a face, swaying from side to side.
Canvas figure(int w, int h, std::uint32_t body, double sway, bool cheer) {
    Canvas c(w, h);
    // The sway moves the centre that all parts are placed from, so the figure slides as a whole
    // without bending.
    const double cx = w / 2.0 + sway;
    // Each outline is a slightly larger black shape painted before the coloured one, so the order
    // of these calls matters.
    c.fillEllipse(cx, h * 0.7, w * 0.3, h * 0.28, 0xFF000000);
    c.fillEllipse(cx, h * 0.7, w * 0.27, h * 0.25, body);
    c.fillCircle(cx, h * 0.3, w * 0.22, 0xFF000000);
    c.fillCircle(cx, h * 0.3, w * 0.2, 0xFFFFE0C0);
    c.fillCircle(cx - w * 0.07, h * 0.28, w * 0.03, 0xFF101010);
    c.fillCircle(cx + w * 0.07, h * 0.28, w * 0.03, 0xFF101010);
    if (cheer) c.fillEllipse(cx, h * 0.37, w * 0.07, h * 0.04, 0xFF101010);
    if (cheer) {
        // Raised arms run from the body's side up and outwards. At 300 by 400 the right one goes
        // from 75 pixels right of the centre at y 240 to 120 pixels right at y 140.
        c.line({cx - w * 0.25, h * 0.6}, {cx - w * 0.4, h * 0.35}, w * 0.06, body);
        c.line({cx + w * 0.25, h * 0.6}, {cx + w * 0.4, h * 0.35}, w * 0.06, body);
    }
    return c;
}

void title(ContentWriter& out, TextArt& big, TextArt& medium) {
    Canvas strip(3800, 920);
    // Stripes are 100 wide with a period of 200, and 3800 is 19 whole periods, so copies laid end
    // to end join without a seam.
    for (int x = 0; x < 3800; x += 200) strip.fillRect(x, 0, 100, 920, 0xFF2A1850);
    still(out, "titlescroll", strip);
    Canvas second(3800, 920);
    // Starting at 100 puts these stripes in the gaps of the first strip when the two line up.
    for (int x = 100; x < 3800; x += 200) second.fillRect(x, 0, 100, 920, 0xFF18304A);
    still(out, "secondscroll", second);
    still(out, "harrowfield_logo", panel(medium, 500, 200, 0xFF4A7A30, "Harrowfield"));

    SparrowAtlas logo;
    std::vector<Canvas> bump;
    for (int f = 0; f < 4; ++f) {
        Canvas c(760, 420);
        // The backing ellipse starts at full size, drops to 0.96 and grows back through 0.98 to
        // 1.0, which gives the bump. The words keep their size and place.
        const double s = f == 0 ? 1.0 : 0.94 + 0.02 * f;
        Canvas text = big.render("VELMORA", 0xFFFFD040, 0xFF401000, 8);
        Canvas sub = medium.render("TESSALINE", 0xFF90E0FF, 0xFF002040, 6);
        c.fillEllipse(380, 210, 370 * s, 200 * s, 0xFF301040);
        c.draw(text, (760 - text.width()) / 2, 90);
        c.draw(sub, (760 - sub.width()) / 2, 250);
        bump.push_back(c);
    }
    logo.addAnimation("logo bumpin", bump);
    logo.write(out, "assets/images/paperlogoBumpin");

    SparrowAtlas dancer;
    std::vector<Canvas> run;
    // Eight steps of an eighth turn make one full sway, reaching 30 pixels right at frame 2 and
    // left at frame 6. The cheering frames, 0 and 4, fall where the figure passes the middle.
    for (int f = 0; f < 8; ++f)
        run.push_back(figure(560, 620, 0xFFB0203A, 30 * std::sin(f * PI / 4), f % 4 == 0));
    dancer.addAnimation("gfDance", run);
    dancer.write(out, "assets/images/gfDanceTitle");

    SparrowAtlas prompt;
    // The animation names here are also the words drawn. The pressed version has a white bar
    // behind it and two frames instead of four.
    prompt.addAnimation("Press Enter to Begin",
                        bobbing(medium, "Press Enter to Begin", 1160, 140, 0x00000000));
    prompt.addAnimation("ENTER PRESSED", bobbing(medium, "ENTER PRESSED", 1160, 140, 0xFFFFFFFF, 2));
    prompt.write(out, "assets/images/titleEnter");

    out.writeJson(
        IMAGES + "gfDanceTitle.json",
        Dynamic::object({{"bpm", 102}, {"backgroundSprite", ""}, {"startx", 100}, {"starty", 576}}));
}

// This and the next two arrays are read with one shared index, and the loops in mainMenu count to
// a literal 5. A new entry needs a value in all three arrays and a higher count in both loops.
const char* const ENTRIES[] = {"story mode", "freeplay", "shop", "settings", "credits"};
const char* const BACKGROUNDS[] = {"story", "freeplay", "shop", "settings", "credits"};
const std::uint32_t ENTRY_COLOURS[] = {0xFFB03030, 0xFF3060C0, 0xFFC09020, 0xFF408040, 0xFF8040A0};

void mainMenu(ContentWriter& out, TextArt& medium) {
    // Odd rows start 80 pixels in, which makes the checker pattern: the row at y 0 begins at x 0
    // and the row at y 80 begins at x 80. The low alpha lets what lies behind show through.
    Canvas checker(1280, 720);
    for (int y = 0; y < 720; y += 80)
        for (int x = (y / 80 % 2) * 80; x < 1280; x += 160) checker.fillRect(x, y, 80, 80, 0x22FFFFFF);
    still(out, "Pp", checker);

    SparrowAtlas backgrounds;
    for (int i = 0; i < 5; ++i) {
        std::vector<Canvas> frames;
        for (int f = 0; f < 2; ++f) {
            // The second frame has a lighter ground, 0.6 against 0.5, and a circle of radius 260
            // against 240, so the background pulses as it loops.
            Canvas c(1307, 742, shade(ENTRY_COLOURS[i], 0.5 + 0.1 * f));
            c.fillCircle(900, 370, 240 + 20 * f, shade(ENTRY_COLOURS[i], 0.8));
            frames.push_back(c);
        }
        backgrounds.addAnimation(BACKGROUNDS[i], frames);
    }
    backgrounds.write(out, "assets/images/fadestuff");

    SparrowAtlas entries;
    for (int i = 0; i < 5; ++i) {
        // An entry has two single-frame animations, for example "freeplay basic" and "freeplay
        // white". The second is brighter and has a white border; both are 2000 by 600, so
        // switching between them does not move the entry.
        entries.addAnimation(std::string(ENTRIES[i]) + " basic",
                             {panel(medium, 2000, 600, ENTRY_COLOURS[i], ENTRIES[i])});
        entries.addAnimation(
            std::string(ENTRIES[i]) + " white",
            {panel(medium, 2000, 600, shade(ENTRY_COLOURS[i], 1.4), ENTRIES[i], 0xFFFFFFFF)});
    }
    entries.write(out, "assets/images/VLM_main_menu_assets");
}

void freeplay(ContentWriter& out) {
    // White rows of 20 pixels are what remains of the canvas between the pale blue stripes.
    Canvas blue(1286, 730, 0xFFFFFFFF);
    for (int y = 0; y < 730; y += 40) blue.fillRect(0, y, 1286, 20, 0xFFE0E8FF);
    still(out, "menuBGBlue", blue);
    Canvas overlay(1280, 720);
    overlay.fillRect(0, 0, 1280, 12, 0x80000000);
    overlay.fillRect(0, 708, 1280, 12, 0x80000000);
    still(out, "tolbert", overlay);
    // The extra songs' icons: two 150-pixel faces side by side, as the health icons are cut.
    const std::pair<const char*, std::uint32_t> icons[] = {
        {"pibble", 0xFFE08040}, {"autumn", 0xFF2070E0},  {"mumblet", 0xFFE0C020},   {"dj", 0xFF303030},
        {"Yape", 0xFFE04030},   {"Captain", 0xFF2050A0}, {"monopibble", 0xFF101010}};
    for (const auto& [name, colour] : icons) {
        // The faces are centred at x 75 and 225, in the middle of their 150-pixel halves, and the
        // 60-pixel outline leaves 15 pixels free around each. The right face is the same colour
        // darkened.
        Canvas pair(300, 150);
        for (int side = 0; side < 2; ++side) {
            pair.fillCircle(75 + 150 * side, 75, 60, 0xFF000000);
            pair.fillCircle(75 + 150 * side, 75, 55, side ? shade(colour, 0.6) : colour);
        }
        // The name goes into the file name with its capitals kept, so on a case-sensitive file
        // system "Yape" and "yape" are different icons.
        still(out, std::string("icons/icon-") + name, pair);
    }
}

void storyStage(ContentWriter& out, TextArt& big, TextArt& medium, TextArt& small) {
    still(out, "stagebackground", Canvas(1280, 720, 0xFF20102A));
    Canvas floor(1280, 720);
    floor.fillRect(0, 520, 1280, 200, 0xFF5A3A20);
    still(out, "stagefloor", floor);
    still(out, "score", panel(small, 200, 60, 0xC0000000));
    // Two triangles point outwards from the ends of one picture, with 200 pixels left between them
    // for what they select.
    Canvas arrows(260, 50);
    arrows.fillPolygon({{0, 25}, {30, 0}, {30, 50}}, 0xFFFFFFFF);
    arrows.fillPolygon({{260, 25}, {230, 0}, {230, 50}}, 0xFFFFFFFF);
    still(out, "characterselectarrows", arrows);
    Canvas curtains(1280, 760);
    // The curtains cover 200 pixels at either side and leave the middle 880 open.
    curtains.fillRect(0, 0, 200, 760, 0xFF801020);
    curtains.fillRect(1080, 0, 200, 760, 0xFF801020);
    still(out, "stagecurtains", curtains);
    Canvas above(1280, 120, 0xFF600818);
    still(out, "curtainabove", above);
    still(out, "chapterselect", panel(small, 430, 130, 0xFF302040));
    still(out, "track", panel(small, 300, 170, 0xA0000000));
    Canvas trackText = medium.render("TRACKS", 0xFFFFFFFF, 0xFF000000, 3);
    still(out, "tracktext", trackText);
    for (const char* week : {"tutorial", "amberweek", "lockedweek", "hiddenweek"})
        still(out, std::string("storymenu/") + week, panel(small, 400, 80, 0xFF404060, week));
    // The demo weeks name "stage" as their background.
    still(out, "menubackgrounds/menu_stage", Canvas(1280, 400, 0xFF302030));
    // These lower-case names are separate files; the capitalised Easy, Normal and Hard further
    // down are animations inside the UI atlas.
    for (const char* diff : {"easy", "normal", "hard"})
        still(out, std::string("menudifficulties/") + diff, medium.render(diff, 0xFFFFFFFF, 0xFF000000, 3));

    SparrowAtlas props;
    std::vector<Canvas> bop;
    for (int f = 0; f < 2; ++f) {
        // The two boxes move against each other: in frame 1 the left one drops to y 426 while the
        // right one rises to 414.
        Canvas c(1400, 760);
        c.fillRect(100, 420 + 6 * f, 160, 200, 0xFF6A4A2A);
        c.fillRect(1140, 420 - 6 * f, 160, 200, 0xFF6A4A2A);
        bop.push_back(c);
    }
    props.addAnimation("propboplol", bop);
    props.write(out, "assets/images/stageprops");

    SparrowAtlas streamers;
    const std::pair<const char*, std::uint32_t> colours[] = {{"red", 0xFFE03030},    {"blue", 0xFF3070E0},
                                                             {"yellow", 0xFFE0C020}, {"purple", 0xFF9040C0},
                                                             {"green", 0xFF30A040},  {"locked", 0xFF505050}};
    for (const auto& [name, colour] : colours) {
        std::vector<Canvas> frames;
        for (int f = 0; f < 2; ++f) {
            // Ten pennants of 140 pixels fill the width exactly, and their tips hang to y 80 or 90
            // so the row flutters.
            Canvas c(1400, 300);
            for (int x = 0; x < 1400; x += 140)
                c.fillPolygon({{double(x), 0}, {x + 140.0, 0}, {x + 70.0, 80.0 + 10 * f}}, colour);
            frames.push_back(c);
        }
        // The colour name comes straight before "streamer" with no space, as in "redstreamer".
        streamers.addAnimation(std::string(name) + "streamer", frames);
    }
    streamers.write(out, "assets/images/streamer");

    SparrowAtlas murbs;
    std::vector<Canvas> crowd;
    for (int f = 0; f < 2; ++f) {
        Canvas c(1280, 720);
        // Integer division numbers the heads, and adding the frame swaps odd and even. In frame 0
        // the head at x 40 sits at y 690 and the one at x 160 at 682; frame 1 exchanges them.
        // Their lower parts fall below the picture, so it reads as a crowd.
        for (int x = 40; x < 1280; x += 120) c.fillCircle(x, 690 - 8 * ((x / 120 + f) % 2), 50, 0xFF101018);
        crowd.push_back(c);
    }
    murbs.addAnimation("murbbop", crowd);
    murbs.write(out, "assets/images/murbs");

    // The menus' arrows, difficulty labels and padlock; the shop reads the same atlas.
    SparrowAtlas ui;
    auto arrow = [](double angle, std::uint32_t colour) {
        Canvas c(120, 120);
        const double cx = 60, cy = 60;
        // Gives a point at a distance from the centre, at an angle measured from the arrow's
        // direction. The tip is at 0 and the back corners at 2.4 radians either way, so one
        // triangle serves all directions. Pointing right with radius 55, the tip is (115, 60).
        auto at = [&](double a, double r) {
            return Vec2{cx + r * std::cos(angle + a), cy + r * std::sin(angle + a)};
        };
        c.fillPolygon({at(0, 55), at(2.4, 55), at(-2.4, 55)}, 0xFF000000);
        c.fillPolygon({at(0, 45), at(2.4, 45), at(-2.4, 45)}, colour);
        return c;
    };
    // Angles follow a y axis that grows downwards, so up is the negative quarter turn.
    const std::pair<const char*, double> directions[] = {
        {"left", PI}, {"up", -PI / 2}, {"down", PI / 2}, {"right", 0}};
    for (const auto& [name, angle] : directions) {
        ui.addAnimation(std::string(name) + "arrowidle", {arrow(angle, 0xFFFFFFFF)});
        // A press flashes yellow for one frame and ends on the same white as the idle arrow.
        ui.addAnimation(std::string(name) + "arrowpress",
                        {arrow(angle, 0xFFFFE040), arrow(angle, 0xFFFFFFFF)});
    }
    for (const char* diff : {"Easy", "Normal", "Hard"})
        ui.addAnimation(diff, {medium.render(diff, 0xFFFFFFFF, 0xFF000000, 4)});
    Canvas padlock(140, 160);
    padlock.fillEllipse(70, 60, 45, 50, 0xFF000000);
    padlock.fillEllipse(70, 60, 30, 36, 0x00000000);
    // Painted after the shackle, whose ellipse reaches down to y 110, so the body hides its lower
    // part from y 70 on.
    padlock.fillRect(15, 70, 110, 90, 0xFFC0A020);
    ui.addAnimation("lock", {padlock});
    ui.write(out, "assets/images/UI_assets");

    SparrowAtlas loading;
    std::vector<Canvas> spin;
    for (int f = 0; f < 8; ++f) {
        // Eight dots stand on a circle of radius 60 around the screen centre, and the bright one
        // has the frame's number. It starts at (700, 360) and moves clockwise; after frame 7 the
        // loop continues at frame 0.
        Canvas c(1280, 720, 0xC0000000);
        for (int d = 0; d < 8; ++d)
            c.fillCircle(640 + 60 * std::cos(d * PI / 4), 360 + 60 * std::sin(d * PI / 4), 10,
                         d == f ? 0xFFFFFFFF : 0xFF606060);
        spin.push_back(c);
    }
    loading.addAnimation("loadin", spin);
    loading.write(out, "assets/images/chapterload");

    // Chapter titles: exactly one frame per chapter, named as the menu plays them.
    for (const char* state : {"true", "false"}) {
        SparrowAtlas chapters;
        for (int i = 0; i < 5; ++i) {
            // The state is the text of a flag and becomes the file suffix, chapterstrue or
            // chaptersfalse. It is turned into a std::string because comparing two char pointers
            // would compare addresses. The locked sheet repeats one caption for all five frames;
            // the other counts from CHAPTER 1 at index 0.
            const std::string caption =
                std::string(state) == "true" ? "LOCKED" : "CHAPTER " + std::to_string(i + 1);
            chapters.addFrame(SparrowAtlas::frameName("chapter", i),
                              panel(medium, 360, 90, 0x00000000, caption, 0));
        }
        chapters.write(out, std::string("assets/images/chapters") + state);
    }
    (void)big;
}

void menuCharacters(ContentWriter& out) {
    struct Who {
        const char* name;
        std::uint32_t colour;
        double scale;
        bool flip;
    };
    for (const Who& who : {Who{"bf", 0xFF2E9BD6, 1.0, true}, Who{"dad", 0xFF3A1A5A, 0.9, false},
                           Who{"gf", 0xFFB0203A, 0.8, false}}) {
        SparrowAtlas atlas;
        // Idle sways through 0, 8, 0 and -8 pixels. Confirm holds one cheering pose for four
        // frames.
        std::vector<Canvas> idle, confirm;
        for (int f = 0; f < 4; ++f)
            idle.push_back(figure(300, 400, who.colour, 8 * std::sin(f * PI / 2), false));
        for (int f = 0; f < 4; ++f) confirm.push_back(figure(300, 400, who.colour, 0, true));
        atlas.addAnimation("idle", idle);
        atlas.addAnimation("confirm", confirm);
        atlas.write(out, std::string("assets/images/menucharacters/") + who.name);
        // The record names the atlas and the two animations added above, so these strings must
        // stay equal to the ones passed to write and addAnimation.
        out.writeJson(IMAGES + "menucharacters/" + who.name + ".json",
                      Dynamic::object({{"image", who.name},
                                       {"scale", who.scale},
                                       {"position", Dynamic::array({0, 0})},
                                       {"idle_anim", "idle"},
                                       {"confirm_anim", "confirm"},
                                       {"flipX", who.flip}}));
    }
}

// Two locked weeks after the demo's own: one listed with a padlock, one hidden until unlocked.
void lockedWeeks(ContentWriter& out) {
    // Both weeks share one song, its characters and its colour; they differ in the week before,
    // the title and the hidden flag. The title fills both the story name and the week name.
    auto week = [](const std::string& before, const std::string& story, bool hidden) {
        return Dynamic::object(
            {{"songs",
              Dynamic::array({Dynamic::array({"Tidewater", "dad", Dynamic::array({80, 140, 220})})})},
             {"weekCharacters", Dynamic::array({"dad", "bf", "gf"})},
             {"weekBackground", "stage"},
             {"weekBefore", before},
             {"storyName", story},
             {"weekName", story},
             {"freeplayColor", Dynamic::array({80, 140, 220})},
             {"startUnlocked", false},
             {"hiddenUntilUnlocked", hidden},
             {"hideStoryMode", false},
             {"hideFreeplay", false},
             {"difficulties", ""}});
    };
    // The weeks form a chain: this one follows amberweek and the next follows this one, by file
    // name without the extension. Renaming this file would break that link and its storymenu
    // picture's match.
    out.writeJson("assets/weeks/lockedweek.json", week("amberweek", "Behind the Curtain", false));
    out.writeJson("assets/weeks/hiddenweek.json", week("lockedweek", "Under the Stage", true));
}

} // namespace

void MenuArt::generate(ContentWriter& out) {
    // Three sizes of one font file are opened once and lent to the sections by reference, so they
    // must outlive the calls below.
    TextArt big(HudArt::ART_FONT, 120), medium(HudArt::ART_FONT, 56), small(HudArt::ART_FONT, 24);
    title(out, big, medium);
    mainMenu(out, medium);
    freeplay(out);
    storyStage(out, big, medium, small);
    menuCharacters(out);
    lockedWeeks(out);
    Canvas funkay(1000, 720, 0xFFCAFF4D);
    funkay.fillCircle(500, 360, 300, 0xFFFF16D2);
    still(out, "funkay", funkay);
}
