/*
 * Draws four small sprites, packs them into one sheet and describes a singer built from them in
 * the JSON layout of an Adobe Animate texture atlas. The sprites go through stored() into the
 * sheet, and the sheet entries, the symbols and the main timeline refer to each other by name.
 * poseFor() turns each frame of the label table into numbers, which generate() turns into one
 * keyframe on each of three layers. The same label table then yields the animation list of the
 * character file, so timeline labels and animation names stay equal.
 */
#include "AnimateAtlas.h"

#include "util/Dynamic.h"

#include "Canvas.h"
#include "ContentWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
const double PI = 3.141592653589793;
// The character file names this folder again as "characters/tessel", without the leading
// assets/images/ and the last slash; both must change together.
const char* const FOLDER = "assets/images/characters/tessel/";

// One sprite and its place in the sheet. The name is the key by which spriteElement() refers to
// it, so renumbering a sprite means changing those calls too.
struct Placed {
    const char* name;
    Canvas image; // as shown
    int x, y;     // top-left in the sheet
    bool rotated; // stored turned by 90 degrees
};

// Painted from back to front: legs and shoes first, then the torso over their upper ends, then the
// trim.
Canvas bodySprite() {
    Canvas c(110, 150);
    std::uint32_t line = 0xFF101010, suit = 0xFF2FA58C, trim = 0xFFF2C14E;
    for (int side = -1; side <= 1; side += 2) {
        // Each limb is drawn twice, wide in the outline colour and then narrower in its own.
        // Widths 24 and 18 leave an outline of 3 pixels on either side.
        c.line({55 + side * 18.0, 90}, {55 + side * 26.0, 140}, 24, line);
        c.line({55 + side * 18.0, 90}, {55 + side * 26.0, 140}, 18, 0xFF24324A);
        c.fillEllipse(55 + side * 30.0, 142, 18, 7, line);
    }
    c.fillEllipse(55, 55, 44, 54, line);
    c.fillEllipse(55, 55, 40, 50, suit);
    c.fillRect(17, 78, 76, 10, trim);
    c.fillPolygon({{55, 14}, {68, 40}, {55, 66}, {42, 40}}, trim);
    return c;
}

// Taller than wide, so a wrong turn of the stored sprite shows.
Canvas headSprite() {
    Canvas c(80, 90);
    std::uint32_t line = 0xFF101010;
    c.fillEllipse(40, 50, 38, 38, line);
    c.fillEllipse(40, 50, 35, 35, 0xFFF3D2B5);
    c.fillEllipse(40, 18, 34, 16, 0xFF6B3FA0);
    c.fillRect(30, 2, 20, 10, 0xFFF2C14E);
    c.fillEllipse(28, 50, 5, 8, line);
    c.fillEllipse(52, 50, 5, 8, line);
    return c;
}

// The shoulder end is at the top middle. The Arm symbol shifts this sprite by (-10, -6), which
// puts sprite point (10, 6) on the pivot.
Canvas armSprite() {
    Canvas c(20, 72);
    c.line({10, 8}, {10, 62}, 18, 0xFF101010);
    c.line({10, 8}, {10, 62}, 13, 0xFF2FA58C);
    c.fillCircle(10, 62, 8, 0xFFF3D2B5);
    return c;
}

Canvas mouthSprite() {
    Canvas c(26, 16);
    c.fillEllipse(13, 8, 12, 7, 0xFF101010);
    c.fillEllipse(13, 9, 7, 3, 0xFFC04050);
    return c;
}

// Stored pixel (sx, sy) is shown at (sy, w - 1 - sx) once the reader turns it back.
Canvas stored(const Placed& p) {
    if (!p.rotated) return p.image;
    int shownW = p.image.width(), shownH = p.image.height();
    // A quarter turn swaps the sides: the head is shown as 80 by 90 and stored as 90 by 80.
    Canvas c(shownH, shownW);
    for (int sy = 0; sy < shownW; ++sy)
        for (int sx = 0; sx < shownH; ++sx) {
            // The inverse of the reader's turn. For the head, stored (0, 0) comes from shown (0,
            // 89), the lower left corner, and stored (89, 79) comes from shown (79, 0), the upper
            // right.
            std::uint32_t px = p.image.pixel(sy, shownH - 1 - sx);
            // A 1 by 1 rectangle on whole coordinates covers all four samples of its pixel and
            // none of the neighbours', so colour and alpha arrive unchanged on the empty canvas.
            if (px >> 24) c.fillRect(sx, sy, 1, 1, px);
        }
    return c;
}

// Puts a 2D transform into a 4 by 4 matrix, with the translation in the m30 and m31 entries. A
// point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty; the z row and column stay those of
// the identity.
Dynamic matrix(double a, double b, double c, double d, double tx, double ty) {
    return Dynamic::object({{"m00", a},
                            {"m01", b},
                            {"m02", 0},
                            {"m03", 0},
                            {"m10", c},
                            {"m11", d},
                            {"m12", 0},
                            {"m13", 0},
                            {"m20", 0},
                            {"m21", 0},
                            {"m22", 1},
                            {"m23", 0},
                            {"m30", tx},
                            {"m31", ty},
                            {"m32", 0},
                            {"m33", 1}});
}

Dynamic spriteElement(const std::string& name, double x, double y) {
    return Dynamic::object(
        {{"ATLAS_SPRITE_instance",
          Dynamic::object({{"name", name}, {"Position", Dynamic::object({{"x", x}, {"y", y}})}})}});
}

// Places another symbol by name. The name has to match a symbol in the dictionary, here "Face" or
// "Arm"; firstFrame picks the frame of that symbol to start on.
Dynamic symbolElement(const std::string& symbol, const std::string& type, int firstFrame,
                      const std::string& loop, Dynamic placement) {
    return Dynamic::object({{"SYMBOL_Instance", Dynamic::object({{"SYMBOL_name", symbol},
                                                                 {"symbolType", type},
                                                                 {"firstFrame", firstFrame},
                                                                 {"loop", loop},
                                                                 {"Matrix3D", std::move(placement)}})}});
}

// Index is the start frame and duration the length in frames, so the next keyframe of a layer
// starts at their sum. An empty element list makes a blank stretch, and the label is written just
// when there is one.
Dynamic keyframe(int index, int duration, std::vector<Dynamic> elements, const std::string& label = "") {
    Dynamic k = Dynamic::object(
        {{"index", index}, {"duration", duration}, {"elements", Dynamic::array(std::move(elements))}});
    if (!label.empty()) k.set("name", label);
    return k;
}

Dynamic layer(const std::string& name, std::vector<Dynamic> frames) {
    return Dynamic::object({{"Layer_name", name}, {"Frames", Dynamic::array(std::move(frames))}});
}

Dynamic symbol(const std::string& name, std::vector<Dynamic> layers) {
    return Dynamic::object({{"SYMBOL_name", name},
                            {"TIMELINE", Dynamic::object({{"LAYERS", Dynamic::array(std::move(layers))}})}});
}

// A named stretch of the main timeline and its length in frames.
struct Label {
    const char* name;
    int frames;
};
// The main timeline, in frame order: two dance halves and the four sing poses.
const Label LABELS[] = {{"danceLeft", 6}, {"danceRight", 6}, {"singLEFT", 3},
                        {"singDOWN", 3},  {"singUP", 3},     {"singRIGHT", 3}};

// What changes from frame to frame of the main timeline. Positive arm angles turn the hand to the
// screen's left, so mirrored arms carry opposite signs.
struct Pose {
    double dx = 0, dy = 0;               // body offset
    double armLeft = 20, armRight = -20; // arm angles in degrees from hanging down
    bool mouthOpen = false;
};

// The label argument is an index into LABELS, so the cases must follow the order of that table.
Pose poseFor(int label, int i, int count) {
    Pose p;
    // Runs from 0 on the first frame to 1 on the last: six frames give 0, 0.2, 0.4, 0.6, 0.8 and
    // 1. A single frame would divide by zero, hence the check.
    double t = count > 1 ? double(i) / (count - 1) : 0;
    switch (label) {
    case 0:
    case 1: {
        int side = label == 0 ? -1 : 1;
        // Zero at both ends and largest in the middle, so both dance halves start and end at dx 10
        // and join without a jump. With six frames the largest value is about 0.95, on the third
        // and fourth.
        double sway = std::sin(t * PI);
        p.dx = 10 + side * 10 * sway;
        p.dy = 6 * sway;
        // Just the arm on the side of the sway swings out, from 15 degrees to about 72; the other
        // keeps its 15 degrees.
        p.armLeft = side < 0 ? 60 * sway + 15 : 15;
        p.armRight = side > 0 ? -60 * sway - 15 : -15;
        break;
    }
    case 2:
        // The sing poses start at their furthest point and ease back. Here dx goes from 2 to 4,
        // left of the resting 10.
        p.dx = 2 + 2 * t;
        p.armLeft = 95;
        p.armRight = 40;
        p.mouthOpen = true;
        break;
    case 3:
        p.dx = 10;
        p.dy = 18 - 4 * t;
        p.armLeft = 45;
        p.armRight = -45;
        p.mouthOpen = true;
        break;
    case 4:
        p.dx = 10;
        p.dy = -4 * (1 - t);
        p.armLeft = 165;
        p.armRight = -165;
        p.mouthOpen = true;
        break;
    default:
        // The mirror image of the left pose about dx 10: 18 to 16 in place of 2 to 4, with the arm
        // angles swapped and negated.
        p.dx = 18 - 2 * t;
        p.armLeft = -40;
        p.armRight = -95;
        p.mouthOpen = true;
        break;
    }
    return p;
}

// An arm instance hanging from a shoulder, turned by `degrees` (positive swings it outwards to the
// screen's left).
Dynamic arm(double shoulderX, double shoulderY, double degrees) {
    // The sprite hangs along +y, and this rotation takes (0, 1) to (-sin r, cos r). At 90 degrees
    // the arm therefore points to the screen's left.
    double r = degrees * PI / 180;
    return symbolElement("Arm", "graphic", 0, "singleframe",
                         matrix(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), shoulderX, shoulderY));
}
} // namespace

void AnimateAtlas::generate(ContentWriter& out) {
    // The sprites stand in one row with 2 empty pixels between them. In stored widths they fill
    // columns 0-109, 112-201, 204-223 and 226-251, so a wider sprite means moving the ones after
    // it.
    std::vector<Placed> sprites;
    sprites.push_back({"0", bodySprite(), 0, 0, false});
    sprites.push_back({"1", headSprite(), 112, 0, true});
    sprites.push_back({"2", armSprite(), 204, 0, false});
    sprites.push_back({"3", mouthSprite(), 226, 0, false});
    // The tallest sprite needs 150 rows. The size is repeated by hand in the "meta" block below
    // and must be kept equal.
    Canvas sheet(256, 152);
    std::vector<Dynamic> list;
    for (const Placed& p : sprites) {
        Canvas s = stored(p);
        sheet.draw(s, p.x, p.y);
        // Width and height are those of the stored picture, so the turned head is listed as 90 by
        // 80.
        list.push_back(Dynamic::object({{"SPRITE", Dynamic::object({{"name", p.name},
                                                                    {"x", p.x},
                                                                    {"y", p.y},
                                                                    {"w", s.width()},
                                                                    {"h", s.height()},
                                                                    {"rotated", p.rotated}})}}));
    }
    out.write(std::string(FOLDER) + "spritemap.png", sheet.png());
    out.writeJson(
        std::string(FOLDER) + "spritemap.json",
        Dynamic::object({{"ATLAS", Dynamic::object({{"SPRITES", Dynamic::array(std::move(list))}})},
                         {"meta", Dynamic::object({{"app", "Velmora demo content"},
                                                   {"image", "spritemap.png"},
                                                   {"format", "RGBA8888"},
                                                   {"size", Dynamic::object({{"w", 256}, {"h", 152}})},
                                                   {"resolution", "1"}})}}));

    // Main timeline: arms over the head over the body, one keyframe per frame.
    std::vector<Dynamic> armFrames, headFrames, bodyFrames;
    // Counts on across the labels, so the stretches start at frames 0, 6, 12, 15, 18 and 21, 24
    // frames in all.
    int frame = 0;
    for (int l = 0; l < int(std::size(LABELS)); ++l)
        for (int i = 0; i < LABELS[l].frames; ++i, ++frame) {
            Pose p = poseFor(l, i, LABELS[l].frames);
            // Top-left corner of the body sprite; the arms and the head are placed relative to it
            // and so follow its movement.
            double bx = 60 + p.dx, by = 110 + p.dy;
            // Shoulders sit 12 pixels in from either side of the body, which is 110 wide.
            armFrames.push_back(
                keyframe(frame, 1, {arm(bx + 12, by + 22, p.armLeft), arm(bx + 98, by + 22, p.armRight)}));
            // The face symbol: mouth open while singing, shut while dancing.
            headFrames.push_back(keyframe(
                frame, 1,
                {symbolElement("Face", "graphic", p.mouthOpen ? 0 : 4, p.mouthOpen ? "loop" : "singleframe",
                               matrix(1, 0, 0, 1, bx + 15, by - 84))}));
            // The body layer carries the labels, each on the first frame of its stretch; the other
            // keyframes pass an empty label and get no name.
            bodyFrames.push_back(
                keyframe(frame, 1, {spriteElement("0", bx, by)}, i == 0 ? LABELS[l].name : ""));
        }
    // Layers are listed with the topmost first.
    Dynamic main =
        symbol("Tessel", {layer("arms", std::move(armFrames)), layer("head", std::move(headFrames)),
                          layer("body", std::move(bodyFrames))});
    // Face: the mouth (top layer) opens and shuts over the head; frame 4 is the shut face.
    Dynamic face =
        symbol("Face", {layer("mouth", {keyframe(0, 2, {spriteElement("3", 27, 64)}), keyframe(2, 3, {})}),
                        layer("head", {keyframe(0, 5, {spriteElement("1", 0, 0)})})});
    // Arm: hangs from its top middle, so instances turn it about the shoulder.
    Dynamic armSymbol = symbol("Arm", {layer("arm", {keyframe(0, 1, {spriteElement("2", -10, -6)})})});
    // The trees are moved into the file here, so main, face and armSymbol must not be used
    // afterwards.
    out.writeJson(
        std::string(FOLDER) + "Animation.json",
        Dynamic::object(
            {{"ANIMATION", std::move(main)},
             {"SYMBOL_DICTIONARY",
              Dynamic::object({{"Symbols", Dynamic::array({std::move(face), std::move(armSymbol)})}})},
             {"metadata", Dynamic::object({{"framerate", 24}})}}));

    std::vector<Dynamic> anims;
    for (const Label& l : LABELS)
        anims.push_back(Dynamic::object({{"anim", l.name},
                                         {"name", l.name},
                                         {"fps", 24},
                                         {"loop", false},
                                         {"indices", Dynamic::array()},
                                         {"offsets", Dynamic::array({0, 0})}}));
    // The health bar colour 47, 165, 140 is the suit colour 0x2FA58C of bodySprite() in decimal.
    out.writeJson("assets/characters/tessel.json",
                  Dynamic::object({{"animations", Dynamic::array(std::move(anims))},
                                   {"image", "characters/tessel"},
                                   {"scale", 1},
                                   {"sing_duration", 4},
                                   {"healthicon", "face"},
                                   {"position", Dynamic::array({0, 120})},
                                   {"camera_position", Dynamic::array({0, 0})},
                                   {"flip_x", false},
                                   {"no_antialiasing", false},
                                   {"healthbar_colors", Dynamic::array({47, 165, 140})}}));
}
