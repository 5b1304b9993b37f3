/*
 * Builds a lane's receptor sprite, switches its animations and tints it. The constructor passes a
 * skin name to setTexture, which has reloadNote rebuild the graphic and the animation set for the
 * pixel or the normal stage. Once the sprite is in its group, postAddedToGroup shows "static" and
 * moves it into place. From then on playAnim sets picture and colour together, and update returns
 * to "static" when resetAnim runs out.
 */
#include "play/StrumNote.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "play/Note.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxGraphic.h"
#include "util/Reflection.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {
// One lane's animation sources: cell numbers in a pixel sheet four columns wide, and the names
// that form the atlas prefixes. Lane 2 uses cells 2, 6, 10, 14 and 18, all in column 2, or
// "arrowUP", "up press" and "up confirm".
struct LaneAnims {
    int pixelStatic;
    std::vector<int> pixelPressed, pixelConfirm;
    double pixelConfirmFps;
    const char* arrow;
    const char* word;
};
const std::array<LaneAnims, 4> LANES{{
    {0, {4, 8}, {12, 16}, 24, "arrowLEFT", "left"},
    {1, {5, 9}, {13, 17}, 24, "arrowDOWN", "down"},
    {2, {6, 10}, {14, 18}, 12, "arrowUP", "up"},
    {3, {7, 11}, {15, 19}, 24, "arrowRIGHT", "right"},
}};
} // namespace

StrumNote::StrumNote(double px, double py, int data, int playerSide) : FlxSprite(px, py) {
    colorSwap = std::make_shared<ColorSwap>();
    shader = colorSwap->shader;
    player = playerSide;
    // Set before setTexture, since reloadNote chooses the lane's animations by it.
    noteData = data;

    std::string skin = "NOTE_assets";
    const Dynamic& chartSkin = PlayState::SONG["arrowSkin"];
    if (chartSkin.isString() && chartSkin.asString().size() > 1) skin = chartSkin.asString();
    setTexture(skin);

    scrollFactor.set(0, 0);
}

const std::string& StrumNote::setTexture(const std::string& value) {
    // textureSet makes the first call load whatever the name is; later calls with an unchanged
    // name cost no reload.
    if (!textureSet || value != texture_) {
        texture_ = value;
        textureSet = true;
        reloadNote();
    }
    return texture_;
}

void StrumNote::reloadNote() {
    std::string lastAnim = animation.curAnim ? animation.curAnim->name : std::string();
    // A refused name is replaced only for loading; texture_ keeps what was asked for.
    std::string skin = NameChecker::check(texture_, "note skin") ? texture_ : std::string("NOTE_assets");
    int laneIndex = std::abs(noteData);
    bool hasLane = laneIndex >= 0 && laneIndex <= 3;

    if (PlayState::isPixelStage) {
        auto graphic = Paths::image("pixelUI/" + skin);
        // Loaded whole first so that width and height measure the sheet; a quarter and a fifth of
        // them size the cells of the second load. A 68 by 85 sheet gives cells of 17 by 17.
        loadGraphic(graphic);
        width = width / 4;
        height = height / 5;
        loadGraphic(graphic, true, int(std::floor(width)), int(std::floor(height)));
        antialiasing = false;
        setGraphicSize(double(int(width * PlayState::daPixelZoom)));
        animation.add("green", {6});
        animation.add("red", {7});
        animation.add("blue", {5});
        animation.add("purple", {4});
        if (hasLane) {
            const LaneAnims& l = LANES[size_t(laneIndex)];
            animation.add("static", {l.pixelStatic});
            animation.add("pressed", l.pixelPressed, 12, false);
            animation.add("confirm", l.pixelConfirm, l.pixelConfirmFps, false);
        }
    } else {
        setFrames(Paths::getSparrowAtlas(skin));
        animation.addByPrefix("green", "arrowUP");
        animation.addByPrefix("blue", "arrowDOWN");
        animation.addByPrefix("purple", "arrowLEFT");
        animation.addByPrefix("red", "arrowRIGHT");
        antialiasing = ClientPrefs::globalAntialiasing;
        setGraphicSize(double(int(width * 0.7)));
        if (hasLane) {
            const LaneAnims& l = LANES[size_t(laneIndex)];
            animation.addByPrefix("static", l.arrow);
            animation.addByPrefix("pressed", std::string(l.word) + " press", 24, false);
            animation.addByPrefix("confirm", std::string(l.word) + " confirm", 24, false);
        }
    }
    updateHitbox();
    // Resumes the animation that was showing before the reload; on the first load there is none,
    // and postAddedToGroup starts "static".
    if (!lastAnim.empty()) playAnim(lastAnim, true);
}

// Call once per receptor: the offsets are added to x, so a second call would shift it again. On a
// screen 1280 wide, player 1 lies 640 further right than player 0.
void StrumNote::postAddedToGroup() {
    playAnim("static");
    x += Note::swagWidth * noteData;
    x += 50;
    x += (FlxG::width / 2.0) * player;
    ID = noteData;
}

void StrumNote::playAnim(const std::string& name, bool force) {
    animation.play(name, force);
    centerOffsets();
    centerOrigin();
    if (!animation.curAnim || animation.curAnim->name == "static") {
        colorSwap->setHue(0);
        colorSwap->setSaturation(0);
        colorSwap->setBrightness(0);
    } else {
        double h, s, b;
        // The double modulo keeps the lane within 0 to 3 for a negative noteData: -1 % 4 is -1,
        // plus 4 is 3.
        Note::laneColour(((noteData % 4) + 4) % 4, h, s, b);
        colorSwap->setHue(h);
        colorSwap->setSaturation(s);
        colorSwap->setBrightness(b);
        if (animation.curAnim->name == "confirm" && !PlayState::isPixelStage) centerOrigin();
    }
}

void StrumNote::update(double elapsed) {
    // Zero means no countdown. With updates of 0.1, a value of 0.15 drops to 0.05, then below
    // zero, which plays "static" and stops it.
    if (resetAnim > 0) {
        resetAnim -= elapsed;
        if (resetAnim <= 0) {
            playAnim("static");
            resetAnim = 0;
        }
    }
    if (animation.curAnim && animation.curAnim->name == "confirm" && !PlayState::isPixelStage) centerOrigin();
    FlxSprite::update(elapsed);
}

// Scripts and tweens reach receptors by field name.
REFLECT_CLASS(StrumNote, "StrumNote", "flixel.FlxSprite") {
    r.field("resetAnim", &StrumNote::resetAnim);
    r.field("noteData", &StrumNote::noteData);
    r.field("direction", &StrumNote::direction);
    r.field("downScroll", &StrumNote::downScroll);
    r.field("sustainReduce", &StrumNote::sustainReduce);
    r.readOnly("player", &StrumNote::player);
    // Writes go through setTexture so that a script's change also rebuilds the sprite.
    r.property("texture", &StrumNote::texture,
               [](StrumNote& s, const Dynamic& v) { s.setTexture(v.toString()); });
}
