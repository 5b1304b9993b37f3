/*
 * Builds a note's sprite and keeps its hit state as the song plays. The constructor places the
 * note, loads its skin through setTexture and reloadNote, and, for a sustain piece, reaches back
 * to turn the previous piece from an end cap into a stretched body, so pieces must be made in
 * chart order. setNoteType then applies the lane colour and the type's effects, and update
 * compares strumTime with the Conductor's position. Skin lookups go through a file-wide batch
 * cache while a SkinBatchScope lives, and straight to Paths otherwise.
 */
#include "play/Note.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "play/Conductor.h"
#include "play/PlayState.h"

#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxGraphic.h"
#include "util/Reflection.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace {
// Indexed by lane, in the order of PURP_NOTE to RED_NOTE; the names are also the stems of the
// animation names, as in "purple" + "Scroll".
const std::array<const char*, 4> COLOURS{"purple", "blue", "green", "red"};

// Folds a code into 0..3, negatives included: 6 gives 2, and -1 gives (-1 + 4) % 4 = 3, where a
// bare remainder would index out of bounds.
int lane(int noteData) {
    return ((noteData % 4) + 4) % 4;
}

std::string songString(const char* key) {
    const Dynamic& v = PlayState::SONG[key];
    return v.isString() ? v.asString() : std::string();
}

// The running play screen's scroll speed; 1 until the play screen carries one.
template <typename P>
double speedOf(P* screen) {
    // Decided at compile time: the function is a template so that a screen type without songSpeed
    // still compiles and takes the other branch.
    if constexpr (requires(P & p) { p.songSpeed; })
        return screen ? double(screen->songSpeed) : 1.0;
    else
        return 1.0;
}
} // namespace

namespace {
// The skins looked up while a batch lives, by key (null when missing, so a miss is traced once).
struct SkinBatch {
    std::map<std::string, Ref<FlxAtlasFrames>> atlases;
    std::map<std::string, Ref<FlxGraphic>> images;
    // The note animations made on an atlas, for main notes and for sustain pieces.
    std::map<std::pair<const FlxFramesCollection*, bool>, std::shared_ptr<const FlxAnimationSet>> animations;
};
std::optional<SkinBatch> skinBatchStore;
// Non-null exactly while a batch is live; the lookups test this pointer, not the store.
SkinBatch* skinBatch = nullptr;

Ref<FlxAtlasFrames> batchedAtlas(const std::string& key) {
    if (!skinBatch) return Paths::getSparrowAtlas(key);
    auto found = skinBatch->atlases.find(key);
    if (found == skinBatch->atlases.end())
        found = skinBatch->atlases.emplace(key, Paths::getSparrowAtlas(key)).first;
    return found->second;
}

Ref<FlxGraphic> batchedImage(const std::string& key) {
    if (!skinBatch) return Paths::image(key);
    auto found = skinBatch->images.find(key);
    if (found == skinBatch->images.end()) found = skinBatch->images.emplace(key, Paths::image(key)).first;
    return found->second;
}
} // namespace

Note::SkinBatchScope::SkinBatchScope() {
    // Only the outermost scope opens the batch and becomes its owner, so the end of a nested scope
    // leaves the cache in place.
    if (!skinBatch) {
        skinBatch = &skinBatchStore.emplace();
        owner = true;
    }
}

Note::SkinBatchScope::~SkinBatchScope() {
    if (!owner) return;
    skinBatch = nullptr;
    skinBatchStore.reset();
}

void Note::laneColour(int noteLane, double& hue, double& saturation, double& brightness) {
    // Zeroed first, so a lane outside the preference list, or an entry with fewer than three
    // values, leaves the rest neutral. A stored hue of 180 comes out as 0.5.
    hue = saturation = brightness = 0;
    if (noteLane < 0 || size_t(noteLane) >= ClientPrefs::arrowHSV.size()) return;
    const auto& hsv = ClientPrefs::arrowHSV[size_t(noteLane)];
    if (hsv.size() > 0) hue = hsv[0] / 360.0;
    if (hsv.size() > 1) saturation = hsv[1] / 100.0;
    if (hsv.size() > 2) brightness = hsv[2] / 100.0;
}

Note::Note(double time, int data, Note* prev, bool sustainNote, bool editor) : FlxSprite(0, 0) {
    // The first note links to itself, which keeps prevNote non-null; the sustain code below has to
    // rule that case out before restyling its predecessor.
    prevNote = prev ? prev : this;
    isSustainNote = sustainNote;
    inEditor = editor;
    if (sustainNote) {
        multAlpha = 0.6;
        copyAngle = false;
        hitsoundDisabled = true;
    }

    x += (ClientPrefs::middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X) + 50;
    y -= 2000;
    strumTime = time;
    if (!inEditor) strumTime += ClientPrefs::noteOffset;

    noteData = data;
    // A negative lane gets no skin and no colorSwap, which is why setNoteType tests colorSwap
    // before each use.
    if (noteData > -1) {
        setTexture("");
        colorSwap = std::make_shared<ColorSwap>();
        shader = colorSwap->shader;
        // One lane is 160 * 0.7 = 112 pixels wide, so lane 2 shifts by 224, and so does code 6.
        x += swagWidth * (noteData % 4);
        if (!isSustainNote) animation.play(std::string(COLOURS[size_t(lane(noteData))]) + "Scroll");
    }

    if (!isSustainNote) {
        // Sustain pieces keep the default of 0.5, so update opens their early window half as wide.
        earlyHitMult = 1.0;
    } else if (prevNote) {
        alpha = 0.6;
        multAlpha = 0.6;
        hitsoundDisabled = true;
        if (ClientPrefs::downScroll) flipY = true;
        // Half the width before the end cap is chosen is added, and half the cap's own width is
        // taken off after updateHitbox. With widths of 100 and 36 that is 50 - 18 = 32, which
        // centres the cap in the wider space.
        offsetX += width / 2;
        copyAngle = false;
        if (noteData >= 0 && noteData <= 3)
            animation.play(std::string(COLOURS[size_t(noteData)]) + "holdend");
        updateHitbox();
        offsetX -= width / 2;
        if (PlayState::isPixelStage) offsetX += 30;

        // Every piece starts as an end cap. When another piece follows, the earlier one becomes a
        // body and is stretched to cover a step, so only the last piece of a hold keeps the cap.
        if (prevNote->isSustainNote && prevNote != this) {
            int prevLane = prevNote->noteData;
            if (prevLane >= 0 && prevLane <= 3)
                prevNote->animation.play(std::string(COLOURS[size_t(prevLane)]) + "hold");
            // With a stepCrochet of 150 the factor is 1.5 * 1.05 = 1.575, and a scroll speed of 2
            // doubles it to 3.15. The factors multiply the scale already there, so this must
            // happen once per piece.
            prevNote->scale.y *= Conductor::stepCrochet / 100 * 1.05;
            if (PlayState::instance) prevNote->scale.y *= speedOf(PlayState::instance);
            if (PlayState::isPixelStage) {
                prevNote->scale.y *= 1.19;
                if (height != 0) prevNote->scale.y *= 6 / height;
            }
            prevNote->updateHitbox();
        }
        // reloadNote restores a sustain's vertical scale, so the pixel zoom is applied here by
        // hand. It comes after the block above, which divides by this piece's height before the
        // zoom.
        if (PlayState::isPixelStage) {
            scale.y *= PlayState::daPixelZoom;
            updateHitbox();
        }
    }
    // Added last, once the sustain and pixel adjustments have settled offsetX.
    x += offsetX;
}

const std::string& Note::setTexture(const std::string& value) {
    // textureSet lets the constructor's first call through: its "" equals the initial texture_ and
    // would otherwise load nothing.
    if (!textureSet || value != texture_) reloadNote("", value, "");
    texture_ = value;
    textureSet = true;
    return texture_;
}

const std::string& Note::setNoteType(const std::string& value) {
    noteSplashTexture = songString("splashSkin");
    if (colorSwap) {
        double h, s, b;
        laneColour(lane(noteData), h, s, b);
        colorSwap->setHue(h);
        colorSwap->setSaturation(s);
        colorSwap->setBrightness(b);
    }
    // The type's effects run only when the value changes, while the splash skin and lane colour
    // above are applied on every call.
    if (noteData > -1 && (!noteTypeSet || value != noteType_)) {
        if (value == "Hurt Note") {
            // Reads mustPress, so that field has to be set before the type is.
            ignoreNote = mustPress;
            // With no arrowSkin in the song this loads "HURTNOTE_assets".
            reloadNote("HURT");
            noteSplashTexture = "HURTnoteSplashes";
            if (colorSwap) {
                colorSwap->setHue(0);
                colorSwap->setSaturation(0);
                colorSwap->setBrightness(0);
            }
            missHealth = isSustainNote ? 0.1 : 0.3;
            hitCausesMiss = true;
        } else if (value == "No Animation") {
            noAnimation = true;
        } else if (value == "GF Sing") {
            gfNote = true;
        }
        noteType_ = value;
        noteTypeSet = true;
    }
    // Copied after the branches above, so a hurt note's zeroed colour reaches its splash as well.
    if (colorSwap) {
        noteSplashHue = colorSwap->hue();
        noteSplashSat = colorSwap->saturation();
        noteSplashBrt = colorSwap->brightness();
    }
    return value;
}

void Note::reloadNote(const std::string& prefix, const std::string& tex, const std::string& suffix) {
    std::string skin = tex;
    if (tex.empty()) {
        skin = songString("arrowSkin");
        if (skin.empty()) skin = "NOTE_assets";
    }
    // Skins come from charts: a bad name falls back to the stock skin rather than reaching a path.
    if (!NameChecker::check(skin, "note skin")) skin = "NOTE_assets";

    // Loading new frames drops the current animations, so the playing one is remembered by name
    // and restarted at the end. On the constructor's first load the name is empty and the
    // constructor picks the animation itself.
    std::string animName = animation.curAnim ? animation.curAnim->name : std::string();

    // The prefix belongs to the file name, not the folder: "skins/foo" with "HURT" becomes
    // "skins/HURTfoo".
    size_t slash = skin.rfind('/');
    std::string path = slash == std::string::npos
                           ? prefix + skin + suffix
                           : skin.substr(0, slash + 1) + prefix + skin.substr(slash + 1) + suffix;

    // setGraphicSize changes both scales; a sustain's stretched length is saved here and put back
    // below.
    double lastScaleY = scale.y;
    if (PlayState::isPixelStage) {
        if (isSustainNote) {
            auto graphic = batchedImage("pixelUI/" + path + "ENDS");
            // The sheet is loaded whole to learn its size, then again cut into frames: four
            // columns, with two rows for sustains and five for notes. A 68 by 85 note sheet gives
            // frames of 17 by 17.
            loadGraphic(graphic);
            width = width / 4;
            height = height / 2;
            originalHeightForCalcs = height;
            loadGraphic(graphic, true, int(std::floor(width)), int(std::floor(height)));
        } else {
            auto graphic = batchedImage("pixelUI/" + path);
            loadGraphic(graphic);
            width = width / 4;
            height = height / 5;
            loadGraphic(graphic, true, int(std::floor(width)), int(std::floor(height)));
        }
        setGraphicSize(double(int(width * PlayState::daPixelZoom)));
        loadPixelNoteAnims();
        antialiasing = false;
        if (isSustainNote) {
            // Takes back the previous load's adjustment before applying the new one, so repeated
            // reloads do not push the piece further sideways each time.
            offsetX += lastNoteOffsetXForPixelAutoAdjusting;
            lastNoteOffsetXForPixelAutoAdjusting = (width - 7) * (PlayState::daPixelZoom / 2);
            offsetX -= lastNoteOffsetXForPixelAutoAdjusting;
        }
    } else {
        setFrames(batchedAtlas(path));
        loadNoteAnims();
        antialiasing = ClientPrefs::globalAntialiasing;
    }
    if (isSustainNote) scale.y = lastScaleY;
    updateHitbox();
    if (!animName.empty()) animation.play(animName, true);

    if (inEditor) {
        // Comes last because the grid cell size overrides both the skin's scale and the restored
        // sustain length.
        setGraphicSize(ChartingState::GRID_SIZE, ChartingState::GRID_SIZE);
        updateHitbox();
    }
}

void Note::loadNoteAnims() {
    // Within a batch (a song's notes), the first note of an atlas makes the animations and the
    // others share them.
    std::shared_ptr<const FlxAnimationSet>* made = nullptr;
    if (skinBatch && getFrames()) {
        // Sustains and main notes are keyed apart because sustains define extra animations. A new
        // key yields an empty entry that is filled further down; map entries do not move, so the
        // pointer stays good until then.
        made = &skinBatch->animations[{getFrames().get(), isSustainNote}];
        if (*made) {
            animation.useDefinitions(*made);
            // The shared definitions carry no size, so each note still scales itself: a frame 160
            // wide becomes 112, one lane.
            setGraphicSize(double(int(width * 0.7)));
            updateHitbox();
            return;
        }
    }
    // The trailing 0 starts the frame number and keeps "green hold end" and "green hold piece" out
    // of the scroll animation.
    animation.addByPrefix("greenScroll", "green0");
    animation.addByPrefix("redScroll", "red0");
    animation.addByPrefix("blueScroll", "blue0");
    animation.addByPrefix("purpleScroll", "purple0");
    if (isSustainNote) {
        // Prefixes must match the atlas's frame names letter for letter, so this spelling can only
        // change together with the atlas.
        animation.addByPrefix("purpleholdend", "pruple end hold");
        animation.addByPrefix("greenholdend", "green hold end");
        animation.addByPrefix("redholdend", "red hold end");
        animation.addByPrefix("blueholdend", "blue hold end");
        animation.addByPrefix("purplehold", "purple hold piece");
        animation.addByPrefix("greenhold", "green hold piece");
        animation.addByPrefix("redhold", "red hold piece");
        animation.addByPrefix("bluehold", "blue hold piece");
    }
    if (made) *made = animation.definitions();
    setGraphicSize(double(int(width * 0.7)));
    updateHitbox();
}

void Note::loadPixelNoteAnims() {
    // Frames count along rows of four, so adding 4 means the same lane one row down: GREEN_NOTE +
    // 4 = 6 is the third column of the second row. On the sustain sheet the first row holds bodies
    // and the second holds caps.
    if (isSustainNote) {
        animation.add("purpleholdend", {PURP_NOTE + 4});
        animation.add("greenholdend", {GREEN_NOTE + 4});
        animation.add("redholdend", {RED_NOTE + 4});
        animation.add("blueholdend", {BLUE_NOTE + 4});
        animation.add("purplehold", {PURP_NOTE});
        animation.add("greenhold", {GREEN_NOTE});
        animation.add("redhold", {RED_NOTE});
        animation.add("bluehold", {BLUE_NOTE});
    } else {
        animation.add("greenScroll", {GREEN_NOTE + 4});
        animation.add("redScroll", {RED_NOTE + 4});
        animation.add("blueScroll", {BLUE_NOTE + 4});
        animation.add("purpleScroll", {PURP_NOTE + 4});
    }
}

void Note::update(double elapsed) {
    FlxSprite::update(elapsed);
    const double pos = Conductor::songPosition, zone = Conductor::safeZoneOffset;
    if (mustPress) {
        // With a position of 1000 and a zone of 160, a main note is hittable strictly between 840
        // and 1160, and a sustain piece at 0.5 only up to 1080.
        canBeHit = strumTime > pos - zone && strumTime < pos + zone * earlyHitMult;
        // Latches: nothing in this class clears tooLate once it is set.
        if (strumTime < pos - zone && !wasGoodHit) tooLate = true;
    } else {
        canBeHit = false;
        if (strumTime < pos + zone * earlyHitMult) {
            // Notes the player does not press count as hit when their time arrives; a sustain
            // piece goes as soon as it is inside the early window if the piece before it was hit.
            if ((isSustainNote && prevNote && prevNote->wasGoodHit) || strumTime <= pos) wasGoodHit = true;
        }
    }
    // A cap rather than an assignment, so a note already fainter than 0.3 is not brightened.
    if (tooLate && !inEditor && alpha > 0.3) alpha = 0.3;
}

// Scripts reach notes by field name (the note type through its setter, which applies the look).
REFLECT_CLASS(Note, "Note", "flixel.FlxSprite") {
    r.field("strumTime", &Note::strumTime);
    r.field("mustPress", &Note::mustPress);
    // The lane's animation is picked in the constructor, so a later write here does not change the
    // note's look by itself.
    r.field("noteData", &Note::noteData);
    r.field("canBeHit", &Note::canBeHit);
    r.field("tooLate", &Note::tooLate);
    r.field("wasGoodHit", &Note::wasGoodHit);
    r.field("ignoreNote", &Note::ignoreNote);
    r.field("hitByOpponent", &Note::hitByOpponent);
    r.field("noteWasHit", &Note::noteWasHit);
    r.field("sustainLength", &Note::sustainLength);
    r.readOnly("isSustainNote", &Note::isSustainNote);
    r.field("gfNote", &Note::gfNote);
    r.field("earlyHitMult", &Note::earlyHitMult);
    r.field("noteSplashDisabled", &Note::noteSplashDisabled);
    r.field("noteSplashTexture", &Note::noteSplashTexture);
    r.field("noteSplashHue", &Note::noteSplashHue);
    r.field("noteSplashSat", &Note::noteSplashSat);
    r.field("noteSplashBrt", &Note::noteSplashBrt);
    r.field("offsetX", &Note::offsetX);
    r.field("offsetY", &Note::offsetY);
    r.field("offsetAngle", &Note::offsetAngle);
    r.field("multAlpha", &Note::multAlpha);
    r.field("copyX", &Note::copyX);
    r.field("copyY", &Note::copyY);
    r.field("copyAngle", &Note::copyAngle);
    r.field("copyAlpha", &Note::copyAlpha);
    r.field("hitHealth", &Note::hitHealth);
    r.field("missHealth", &Note::missHealth);
    r.field("rating", &Note::rating);
    r.field("ratingMod", &Note::ratingMod);
    r.field("ratingDisabled", &Note::ratingDisabled);
    r.field("noAnimation", &Note::noAnimation);
    r.field("hitCausesMiss", &Note::hitCausesMiss);
    r.field("distance", &Note::distance);
    r.field("hitsoundDisabled", &Note::hitsoundDisabled);
    r.property("noteType", &Note::noteType, [](Note& n, const Dynamic& v) { n.setNoteType(v.toString()); });
    // Goes through the setter so that a new name reloads the skin; assigning the current name does
    // nothing.
    r.property("texture", &Note::texture, [](Note& n, const Dynamic& v) { n.setTexture(v.toString()); });
}
