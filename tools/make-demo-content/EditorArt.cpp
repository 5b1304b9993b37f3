/*
 * Paints the extra images for the character editor and writes them as plain PNGs, as ordinary
 * atlases and as packer atlases. Character frames come from CharacterArt, while the stage is drawn
 * here from simple shapes. generate() runs the three groups one after another on the same writer;
 * they write to separate paths and pass nothing between them, so their order is free.
 */
#include "EditorArt.h"

#include "util/Dynamic.h"

#include "Canvas.h"
#include "CharacterArt.h"
#include "ContentWriter.h"
#include "SparrowAtlas.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// Each word serves as the pose key handed to CharacterArt::frames and as the ending of animation
// names such as "singLEFT", so changing its case affects both.
const char* const SING[4] = {"LEFT", "DOWN", "UP", "RIGHT"};

// The names are case-sensitive: these differ from the play screen's characters/bf and characters/dad.
void editorImages(ContentWriter& out) {
    SparrowAtlas boyfriend;
    boyfriend.addAnimation("BF idle dance", CharacterArt::frames("bf", "idle"));
    boyfriend.write(out, "assets/images/characters/BOYFRIEND");

    SparrowAtlas templateImage;
    templateImage.addAnimation("Dad idle dance", CharacterArt::frames("dad", "idle"));
    for (const char* dir : SING)
        templateImage.addAnimation(std::string("Dad Sing Note ") + dir, CharacterArt::frames("dad", dir));
    templateImage.write(out, "assets/images/characters/GRUNDLEWICK");
}

// Small pixel art, scaled up six times by the preview.
void pixelStage(ContentWriter& out) {
    // The layers share one 256 by 160 size so that they line up when stacked: the school's wall
    // ends at y 120, exactly where the street begins.
    const std::string folder = "assets/shared/images/weeb/";
    Canvas sky(256, 160);
    sky.gradientRect(0, 0, 256, 160, 0xFF7FC8F8, 0xFFF8D8E8);
    // Five clouds 50 pixels apart, alternating between y 30 and y 46.
    for (int i = 0; i < 5; ++i) sky.fillEllipse(30 + i * 50, 30 + (i % 2) * 16, 18, 6, 0xFFFFFFFF);
    out.write(folder + "weebSky.png", sky.png());

    Canvas school(256, 160);
    school.fillRect(40, 40, 176, 80, 0xFFE8D0B0);
    school.fillPolygon({{30, 40}, {128, 12}, {226, 40}}, 0xFF9A3A3A);
    for (int i = 0; i < 6; ++i) school.fillRect(52 + i * 27, 60, 14, 16, 0xFF5A8AC0);
    out.write(folder + "weebSchool.png", school.png());

    Canvas street(256, 160);
    street.fillRect(0, 120, 256, 40, 0xFF8A8A92);
    for (int i = 0; i < 8; ++i) street.fillRect(8 + i * 32, 138, 16, 3, 0xFFE8E8E8);
    out.write(folder + "weebStreet.png", street.png());

    // Nineteen frames of swaying trees, named as a packer sheet lists them.
    SparrowAtlas trees;
    for (int f = 0; f < 19; ++f) {
        Canvas c(128, 128);
        // One full sine wave over 19 frames. A frame 19 would equal frame 0, so the loop closes
        // without showing the same pose twice in a row.
        double sway = 6 * std::sin(f * 2 * 3.141592653589793 / 19);
        for (int t = 0; t < 3; ++t) {
            double x = 22 + t * 42;
            c.fillRect(x - 3, 80, 6, 40, 0xFF6A4A2A);
            // Only the crown takes the sway, by up to 6 pixels either way. It reaches down to y 86
            // and the trunk starts at y 80, so the two stay joined.
            c.fillCircle(x + sway, 66, 20, 0xFFF0A8C8);
        }
        trees.addFrame("trees_" + std::to_string(f), c);
    }
    trees.writePacker(out, folder + "weebTrees");
}

// name is what the character file calls the animation, prefix is what the atlas calls its frames.
// The other values are the same for each animation made here.
Dynamic anim(const std::string& name, const std::string& prefix) {
    return Dynamic::object({{"anim", name},
                            {"name", prefix},
                            {"fps", 24},
                            {"loop", false},
                            {"indices", Dynamic::array()},
                            {"offsets", Dynamic::array({0, 0})}});
}

// A character whose atlas is packer text: the editor reads all three atlas kinds.
void packerCharacter(ContentWriter& out) {
    SparrowAtlas atlas;
    std::vector<Dynamic> anims;
    // Takes the frames by value, so the tint is applied to its own copy and not to the caller's
    // canvases.
    auto tinted = [](std::vector<Canvas> frames) {
        for (Canvas& c : frames) c.tint(0.7, 1.0, 0.75);
        return frames;
    };
    atlas.addAnimation("pocket idle", tinted(CharacterArt::frames("dad", "idle")));
    anims.push_back(anim("idle", "pocket idle"));
    // Atlas and animation list are filled side by side, so that a prefix such as "pocket sing
    // LEFT" is spelled the same in both; one without the other would name frames that do not
    // exist.
    for (const char* dir : SING) {
        atlas.addAnimation(std::string("pocket sing ") + dir, tinted(CharacterArt::frames("dad", dir)));
        anims.push_back(anim(std::string("sing") + dir, std::string("pocket sing ") + dir));
    }
    atlas.writePacker(out, "assets/images/characters/pocket");
    // The image path is relative to assets/images and has no extension. The list of animations is
    // moved in here, so anims must not be read afterwards.
    out.writeJson("assets/characters/pocket.json",
                  Dynamic::object({{"animations", Dynamic::array(std::move(anims))},
                                   {"image", "characters/pocket"},
                                   {"scale", 0.9},
                                   {"sing_duration", 4},
                                   {"healthicon", "face"},
                                   {"position", Dynamic::array({20, 250})},
                                   {"camera_position", Dynamic::array({-40, 10})},
                                   {"flip_x", false},
                                   {"no_antialiasing", true},
                                   {"healthbar_colors", Dynamic::array({96, 200, 120})}}));
}
} // namespace

void EditorArt::generate(ContentWriter& out) {
    editorImages(out);
    pixelStage(out);
    packerCharacter(out);
}
