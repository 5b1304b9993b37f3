/*
 * Draws four characters as simple figures and writes an atlas and a JSON file for each. A Look
 * holds what stays the same for a character and a Pose what changes per frame; figure() turns the
 * pair into one picture, and the frame helpers turn a Look into a list of them. Each character
 * function adds those lists to its own atlas under a name and repeats that name as the prefix in
 * its animation list, so both must be edited together. frames() gives other art code the same idle
 * and sing pictures without writing files.
 */
#include "CharacterArt.h"

#include "util/Dynamic.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "SparrowAtlas.h"

#include <cmath>

namespace {
// Lengths in figure() are multiplied by tall while the canvas size is not, so a larger scale needs
// a larger width and height too.
struct Look {
    int width, height;
    std::uint32_t skin, hair, shirt, pants, shoes, accent;
    int facing;  // -1 looks to the left of the screen, 1 to the right, 0 to the front
    double tall; // body scale
    bool dress;  // a skirt instead of trousers
};

// The defaults are a relaxed stance. Arm directions may have any length because figure()
// normalises them, and negative y points up.
struct Pose {
    Vec2 armLeft{-0.35, 1}; // screen-space directions of the two arms
    Vec2 armRight{0.35, 1};
    double bob = 0;     // body moved down by this much
    double lean = 0;    // body moved sideways
    double mouth = 0.3; // 0 closed .. 1 wide open
    bool eyesShut = false;
};

// A zero vector has no direction, so it becomes straight down instead of dividing by zero.
Vec2 unit(Vec2 v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 0 ? Vec2{v.x / l, v.y / l} : Vec2{0, 1};
}

// Paints from back to front: legs, body, arms, head, hair, face. Each part covers what came before
// it, so moving a block changes what is hidden.
Canvas figure(const Look& k, const Pose& p) {
    Canvas c(k.width, k.height);
    double cx = k.width / 2.0 + p.lean, s = k.tall;
    double floor = k.height - 16;
    // The hips take half of bob, and the shoulders and head all of it, so a positive bob squashes
    // the figure. For BF_LOOK at bob 0 the floor is at 324, the hips at 219.5, the shoulders at
    // 124.5 and the head centre at 75.1.
    double hipY = floor - 110 * s + p.bob * 0.5, shoulderY = hipY - 100 * s + p.bob * 0.5;
    double headY = shoulderY - 52 * s;
    std::uint32_t line = 0xFF101010;
    // Legs and shoes.
    for (int side = -1; side <= 1; side += 2) {
        // The foot is placed from the canvas middle and the floor, not from cx, so the feet stay
        // put while lean and bob move the rest.
        Vec2 hip{cx + side * 18 * s, hipY}, foot{k.width / 2.0 + side * 30 * s, floor - 8};
        c.line(hip, foot, 30 * s, line);
        c.line(hip, foot, 24 * s, k.dress ? k.skin : k.pants);
        // Shoes point the way the figure faces; one facing the front has facing 0 and turns each
        // shoe outwards by its side.
        c.fillEllipse(foot.x + (k.facing ? k.facing : side) * 10 * s, floor - 4, 22 * s, 11 * s, k.shoes);
    }
    // Body.
    if (k.dress)
        c.fillPolygon({{cx - 34 * s, shoulderY},
                       {cx + 34 * s, shoulderY},
                       {cx + 62 * s, hipY + 30 * s},
                       {cx - 62 * s, hipY + 30 * s}},
                      k.shirt);
    // The torso is painted over the skirt as well, so a dress keeps the same upper body and
    // outline.
    c.fillEllipse(cx, (hipY + shoulderY) / 2, 48 * s, 66 * s, line);
    c.fillEllipse(cx, (hipY + shoulderY) / 2, 44 * s, 62 * s, k.shirt);
    c.fillRect(cx - 40 * s, hipY - 16 * s, 80 * s, 12 * s, k.accent);
    // Arms.
    const Vec2 arms[2] = {unit(p.armLeft), unit(p.armRight)};
    for (int i = 0; i < 2; ++i) {
        int side = i == 0 ? -1 : 1;
        Vec2 shoulder{cx + side * 40 * s, shoulderY + 12 * s};
        // The unit direction makes both arms 82 * s long whatever numbers the pose holds.
        Vec2 hand{shoulder.x + arms[i].x * 82 * s, shoulder.y + arms[i].y * 82 * s};
        c.line(shoulder, hand, 24 * s, line);
        c.line(shoulder, hand, 18 * s, k.shirt);
        c.fillCircle(hand.x, hand.y, 12 * s, line);
        c.fillCircle(hand.x, hand.y, 10 * s, k.skin);
    }
    // Head, hair and face.
    double hx = cx + k.facing * 6 * s;
    c.fillCircle(hx, headY, 48 * s, line);
    c.fillCircle(hx, headY, 45 * s, k.skin);
    // The hair shifts against the facing direction, towards the back of the head, while the eyes
    // and mouth shift with it. At facing 0 all of them are centred.
    c.fillEllipse(hx - k.facing * 8 * s, headY - 30 * s, 50 * s, 22 * s, k.hair);
    if (k.dress) {
        c.fillEllipse(hx - 40 * s, headY + 4 * s, 16 * s, 46 * s, k.hair);
        c.fillEllipse(hx + 40 * s, headY + 4 * s, 16 * s, 46 * s, k.hair);
        c.fillEllipse(hx, headY - 50 * s, 20 * s, 10 * s, k.accent);
    }
    double look = k.facing * 12 * s;
    for (int side = -1; side <= 1; side += 2) {
        double ex = hx + look + side * 16 * s;
        if (p.eyesShut)
            c.line({ex - 7 * s, headY - 2 * s}, {ex + 7 * s, headY - 2 * s}, 4 * s, line);
        else
            c.fillEllipse(ex, headY - 4 * s, 6 * s, 10 * s, line);
    }
    // The height radius runs from 3 * s when closed to 14 * s at mouth 1, so a closed mouth still
    // shows as a thin line.
    c.fillEllipse(hx + look, headY + 22 * s, 14 * s, (3 + 11 * p.mouth) * s, line);
    return c;
}

// A sing pose toward a screen direction: lane 0 left, 1 down, 2 up, 3 right.
Pose singPose(int lane, int frame) {
    // The first frame has the full movement and later ones 70 percent of it: a lean of -14 falls
    // back to -9.8.
    double settle = frame == 0 ? 1.0 : 0.7;
    Pose p;
    p.mouth = frame == 0 ? 1.0 : 0.7;
    switch (lane) {
    case 0:
        p.armLeft = {-1, -0.15};
        p.armRight = {-0.7, 0.6};
        p.lean = -14 * settle;
        break;
    case 1:
        p.armLeft = {-0.8, 0.8};
        p.armRight = {0.8, 0.8};
        p.bob = 22 * settle;
        break;
    case 2:
        p.armLeft = {-0.3, -1};
        p.armRight = {0.3, -1};
        p.bob = -14 * settle;
        break;
    default:
        p.armLeft = {0.7, 0.6};
        p.armRight = {1, -0.15};
        p.lean = 14 * settle;
        break;
    }
    return p;
}

std::vector<Canvas> idleFrames(const Look& k, int count) {
    std::vector<Canvas> out;
    for (int f = 0; f < count; ++f) {
        Pose p;
        // Dividing by count rather than count - 1 stops short of the end of the half wave, so the
        // last frame does not repeat the first. Five frames give about 0, 3.5, 5.7, 5.7 and 3.5.
        p.bob = 6 * std::sin(f * 3.141592653589793 / count);
        p.mouth = 0.2;
        out.push_back(figure(k, p));
    }
    return out;
}

// Frames 1 and 2 of a lane come out alike, because singPose() tells just the first frame apart.
std::vector<Canvas> singFrames(const Look& k, int lane, bool miss) {
    std::vector<Canvas> out;
    for (int f = 0; f < 3; ++f) {
        Pose p = singPose(lane, f);
        if (miss) {
            p.mouth = 0.4;
            p.eyesShut = true;
            // Added on top of the lane's own bob, so a missed up note sits at -8 on its first
            // frame instead of -14.
            p.bob += 6;
        }
        Canvas c = figure(k, p);
        // Tinting the finished picture colours skin, clothes and outline alike. Green is cut most
        // and blue least, which gives a purple cast.
        if (miss) c.tint(0.62, 0.5, 0.95);
        out.push_back(c);
    }
    return out;
}

std::vector<Canvas> cheerFrames(const Look& k) {
    std::vector<Canvas> out;
    for (int f = 0; f < 4; ++f) {
        Pose p;
        p.armLeft = {-0.5, -1};
        // The right arm switches between two directions on odd and even frames, which makes it
        // wave while the left stays up.
        p.armRight = {f % 2 ? 0.9 : 0.5, f % 2 ? -0.6 : -1};
        p.bob = f % 2 ? -6 : -10;
        p.mouth = 1;
        out.push_back(figure(k, p));
    }
    return out;
}

std::vector<Canvas> scaredFrames(const Look& k) {
    std::vector<Canvas> out;
    for (int f = 0; f < 4; ++f) {
        Pose p;
        // Both arms point up and inwards, towards the head; the lean flips between -4 and 4 for
        // the shaking.
        p.armLeft = {0.3, -0.9};
        p.armRight = {-0.3, -0.9};
        p.lean = f % 2 ? 4 : -4;
        p.bob = 10;
        p.mouth = 0.8;
        out.push_back(figure(k, p));
    }
    return out;
}

std::vector<Canvas> danceFrames(const Look& k, int side) {
    std::vector<Canvas> out;
    for (int f = 0; f < 6; ++f) {
        Pose p;
        // Zero on frame 0 and 1 on frame 3, where the lean is 12 to the given side and the bob is
        // 8. Side is -1 for left and 1 for right, and the arm on that side is the raised one.
        double sway = std::sin(f * 3.141592653589793 / 6);
        p.lean = side * 12 * sway;
        p.bob = 8 * sway;
        p.armLeft = {-0.6, side < 0 ? -0.3 : 0.9};
        p.armRight = {0.6, side > 0 ? -0.3 : 0.9};
        p.mouth = 0.3;
        out.push_back(figure(k, p));
    }
    return out;
}

// The first name is what the animation is called, the prefix is what its frames are called in the
// atlas. The prefix must begin the name given to addAnimation().
Dynamic anim(const std::string& name, const std::string& prefix, int fps, bool loop) {
    return Dynamic::object({{"anim", name},
                            {"name", prefix},
                            {"fps", fps},
                            {"loop", loop},
                            {"indices", Dynamic::array()},
                            {"offsets", Dynamic::array({0, 0})}});
}

Dynamic characterFile(const std::string& image, double scale, Dynamic position, Dynamic camera,
                      const std::string& icon, bool flip, std::vector<int> colour,
                      std::vector<Dynamic> anims) {
    // Wraps each int of the colour as a Dynamic; the callers pass red, green and blue from 0 to
    // 255.
    std::vector<Dynamic> rgb(colour.begin(), colour.end());
    return Dynamic::object({{"animations", Dynamic::array(std::move(anims))},
                            {"image", image},
                            {"scale", scale},
                            {"sing_duration", 4},
                            {"healthicon", icon},
                            {"position", position},
                            {"camera_position", camera},
                            {"flip_x", flip},
                            {"no_antialiasing", false},
                            {"healthbar_colors", Dynamic::array(std::move(rgb))}});
}

// In lane order, matching the cases of singPose(). The words are also parts of animation and frame
// names and the pose names that frames() accepts.
const char* const SING[4] = {"LEFT", "DOWN", "UP", "RIGHT"};

const Look BF_LOOK{260,        340,        0xFFFFD8B0, 0xFF2E9BD6, 0xFFF2F2F2, 0xFF2A4A9A,
                   0xFFD02020, 0xFFD02020, -1,         0.95,       false};
const Look DAD_LOOK{300,        460,        0xFFE8C8F0, 0xFF3A1A5A, 0xFF5A2A8A, 0xFF2A1A3A,
                    0xFF101010, 0xFFB08AE0, 1,          1.25,       false};

void boyfriend(ContentWriter& out) {
    // Drawn facing the left; the file flips it and the player flip turns it back.
    Look k = BF_LOOK;
    SparrowAtlas atlas;
    std::vector<Dynamic> anims;
    atlas.addAnimation("BF idle dance", idleFrames(k, 5));
    anims.push_back(anim("idle", "BF idle dance", 24, false));
    for (int lane = 0; lane < 4; ++lane) {
        std::string dir = SING[lane];
        atlas.addAnimation("BF NOTE " + dir, singFrames(k, lane, false));
        atlas.addAnimation("BF NOTE " + dir + " MISS", singFrames(k, lane, true));
        // The extra "0" keeps the two sets apart: "BF NOTE LEFT" also begins "BF NOTE LEFT MISS",
        // while "BF NOTE LEFT0" does not. The miss prefix below needs no digit.
        anims.push_back(anim("sing" + dir, "BF NOTE " + dir + "0", 24, false));
        anims.push_back(anim("sing" + dir + "miss", "BF NOTE " + dir + " MISS", 24, false));
    }
    atlas.addAnimation("BF HEY", cheerFrames(k));
    atlas.addAnimation("BF idle shaking", scaredFrames(k));
    anims.push_back(anim("hey", "BF HEY", 24, false));
    anims.push_back(anim("scared", "BF idle shaking", 24, true));
    // Written after the last addAnimation(), since the sheet has to contain the frames of the
    // whole character.
    atlas.write(out, "assets/images/characters/bf");
    out.writeJson("assets/characters/bf.json",
                  characterFile("characters/bf", 1, Dynamic::array({0, 330}), Dynamic::array({0, 0}), "bf",
                                true, {49, 176, 209}, std::move(anims)));
}

void girlfriend(ContentWriter& out) {
    // Facing 0 with a dress: shoes turn outwards and the long hair is drawn on both sides.
    Look k{300, 360, 0xFFFFD8B0, 0xFFB0203A, 0xFFE0304A, 0xFF000000, 0xFF202020, 0xFFFFFFFF, 0, 1.0, true};
    SparrowAtlas atlas;
    std::vector<Dynamic> anims;
    // Two dance halves take the place of an idle animation here, and the sing poses have no miss
    // versions.
    atlas.addAnimation("GF Dancing Left", danceFrames(k, -1));
    atlas.addAnimation("GF Dancing Right", danceFrames(k, 1));
    anims.push_back(anim("danceLeft", "GF Dancing Left", 24, false));
    anims.push_back(anim("danceRight", "GF Dancing Right", 24, false));
    for (int lane = 0; lane < 4; ++lane) {
        atlas.addAnimation(std::string("GF ") + SING[lane] + " NOTE", singFrames(k, lane, false));
        anims.push_back(
            anim(std::string("sing") + SING[lane], std::string("GF ") + SING[lane] + " NOTE", 24, false));
    }
    atlas.addAnimation("GF Cheer", cheerFrames(k));
    atlas.addAnimation("GF FEAR", scaredFrames(k));
    anims.push_back(anim("cheer", "GF Cheer", 24, false));
    anims.push_back(anim("scared", "GF FEAR", 24, true));
    atlas.write(out, "assets/images/characters/gf");
    out.writeJson("assets/characters/gf.json",
                  characterFile("characters/gf", 1, Dynamic::array({0, 300}), Dynamic::array({0, 0}), "gf",
                                false, {165, 0, 77}, std::move(anims)));
}

void opponent(ContentWriter& out) {
    Look k = DAD_LOOK;
    SparrowAtlas atlas;
    std::vector<Dynamic> anims;
    // This set holds idle and the four sing poses, without miss, cheer or scared frames.
    atlas.addAnimation("Dad idle dance", idleFrames(k, 5));
    anims.push_back(anim("idle", "Dad idle dance", 24, false));
    for (int lane = 0; lane < 4; ++lane) {
        atlas.addAnimation(std::string("Dad Sing Note ") + SING[lane], singFrames(k, lane, false));
        anims.push_back(
            anim(std::string("sing") + SING[lane], std::string("Dad Sing Note ") + SING[lane], 24, false));
    }
    atlas.write(out, "assets/images/characters/dad");
    out.writeJson("assets/characters/dad.json",
                  characterFile("characters/dad", 1, Dynamic::array({0, 230}), Dynamic::array({0, 0}), "dad",
                                false, {175, 102, 206}, std::move(anims)));
}

void deathCharacter(ContentWriter& out) {
    Look k = BF_LOOK;
    // A pale copy with the same build, so switching from one look to the other does not move the
    // outline.
    Look ghost = k;
    ghost.skin = ghost.shirt = ghost.pants = 0xFFBFE6FF;
    ghost.hair = ghost.shoes = ghost.accent = 0xFF8AB8E0;
    SparrowAtlas atlas;
    std::vector<Canvas> falling;
    for (int f = 0; f < 16; ++f) {
        Pose p;
        // Sinks 6 per frame and reaches 60 on frame 10, the same frame on which the ghost look
        // takes over. The arms drop on frame 8 and the eyes shut on frame 6.
        p.bob = std::min(60.0, f * 6.0);
        p.armLeft = {-0.9, f < 8 ? -0.4 : 0.9};
        p.armRight = {0.9, f < 8 ? -0.4 : 0.9};
        p.eyesShut = f >= 6;
        p.mouth = f < 6 ? 1 : 0.2;
        falling.push_back(figure(f < 10 ? k : ghost, p));
    }
    std::vector<Canvas> loop, confirm;
    for (int f = 0; f < 4; ++f) {
        Pose p;
        // The first loop frame equals the last falling frame, so the loop follows on without a
        // jump. Odd frames sit 3 lower.
        p.bob = 60 + (f % 2) * 3;
        p.armLeft = {-0.9, 0.9};
        p.armRight = {0.9, 0.9};
        p.eyesShut = true;
        p.mouth = 0.2;
        loop.push_back(figure(ghost, p));
    }
    for (int f = 0; f < 8; ++f) {
        Pose p;
        // Rises from 60, the resting depth of the loop, to 11 on the last frame.
        p.bob = 60 - f * 7;
        p.armLeft = {-0.4, -1};
        p.armRight = {0.4, -1};
        p.mouth = 1;
        Canvas c = figure(ghost, p);
        // Red and green grow by 5 percent per frame while blue stays, so the pale blue fades to
        // white. On the last frame, at 1.35, the skin's 191 and 230 both reach the limit of 255.
        c.tint(1.0 + f * 0.05, 1.0 + f * 0.05, 1.0);
        confirm.push_back(c);
    }
    atlas.addAnimation("BF dies", falling);
    atlas.addAnimation("BF Dead Loop", loop);
    atlas.addAnimation("BF Dead confirm", confirm);
    atlas.write(out, "assets/images/characters/bfdeath");
    std::vector<Dynamic> anims = {anim("firstDeath", "BF dies", 24, false),
                                  anim("deathLoop", "BF Dead Loop", 24, true),
                                  anim("deathConfirm", "BF Dead confirm", 24, false)};
    // Shares icon, position, flip and health bar colour with the bf file, so a change there
    // belongs here as well.
    out.writeJson("assets/characters/bfdeath.json",
                  characterFile("characters/bfdeath", 1, Dynamic::array({0, 330}), Dynamic::array({0, 0}),
                                "bf", true, {49, 176, 209}, std::move(anims)));
}
} // namespace

// A look other than "dad" gives the bf figure. The pose is "idle" or a word from SING in capitals;
// anything else gives an empty list, which callers must expect.
std::vector<Canvas> CharacterArt::frames(const std::string& look, const std::string& pose) {
    const Look& k = look == "dad" ? DAD_LOOK : BF_LOOK;
    if (pose == "idle") return idleFrames(k, 5);
    for (int lane = 0; lane < 4; ++lane)
        if (pose == SING[lane]) return singFrames(k, lane, false);
    return {};
}

// The generator makes one job for each of these names, so a new character needs an entry here and
// a branch in generate().
std::vector<std::string> CharacterArt::names() {
    return {"bf", "gf", "dad", "bfdeath"};
}

// An unknown name writes nothing and reports nothing. Calls for different names may run on
// separate threads: each builds its own atlas and just reads the constant looks.
void CharacterArt::generate(ContentWriter& out, const std::string& name) {
    if (name == "bf") boyfriend(out);
    if (name == "gf") girlfriend(out);
    if (name == "dad") opponent(out);
    if (name == "bfdeath") deathCharacter(out);
}
