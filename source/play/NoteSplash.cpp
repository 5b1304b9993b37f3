/*
 * Plays a coloured burst for a note hit and frees itself when the animation ends. lookFor picks
 * the skin and colours, setupNoteSplash places the sprite, reloads the atlas if the skin changed
 * and starts a random variant, and update kills the sprite once that variant has finished. The
 * same object can be set up again for later hits, so textureLoaded and loadedOnce carry over
 * between them.
 */
#include "play/NoteSplash.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "play/Note.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "graphics/FlxAtlasFrames.h"
#include "util/FlxRandom.h"
#include "util/Reflection.h"

#include <utility>

namespace {
std::string chartSplashSkin() {
    const Dynamic& v = PlayState::SONG["splashSkin"];
    if (v.isString() && !v.asString().empty()) return v.asString();
    return "noteSplashes";
}
} // namespace

// With a note, its fields are passed on as they are; an empty skin among them is resolved later by
// setupNoteSplash.
NoteSplash::Look NoteSplash::lookFor(size_t column, const std::shared_ptr<Note>& note) {
    if (note) return {note->noteSplashTexture, note->noteSplashHue, note->noteSplashSat, note->noteSplashBrt};
    Look look;
    const Dynamic& chartSkin = std::as_const(PlayState::SONG)["splashSkin"];
    look.skin = chartSkin.isString() && !chartSkin.asString().empty() ? chartSkin.asString() : "noteSplashes";
    const auto& hsv = ClientPrefs::arrowHSV;
    if (column < hsv.size() && hsv[column].size() >= 3) {
        // A lane set to {180, 50, -25} gives 0.5, 0.5 and -0.25; a missing or short entry leaves
        // all three at 0.
        look.hue = hsv[column][0] / 360.0;
        look.saturation = hsv[column][1] / 100.0;
        look.brightness = hsv[column][2] / 100.0;
    }
    return look;
}

NoteSplash::NoteSplash(double px, double py, int note) : FlxSprite(px, py) {
    loadAnims(chartSplashSkin());
    // Must exist before setupNoteSplash, which sets the colours through it.
    colorSwap = std::make_shared<ColorSwap>();
    shader = colorSwap->shader;
    setupNoteSplash(px, py, note);
    antialiasing = ClientPrefs::globalAntialiasing;
}

void NoteSplash::setupNoteSplash(double px, double py, int note, const std::string& texture, double hueColor,
                                 double satColor, double brtColor) {
    setPosition(px - Note::swagWidth * 0.95, py - Note::swagWidth);
    alpha = 0.6;
    std::string skin = texture.empty() ? chartSplashSkin() : texture;
    if (!loadedOnce || skin != textureLoaded) loadAnims(skin);
    colorSwap->setHue(hueColor);
    colorSwap->setSaturation(satColor);
    colorSwap->setBrightness(brtColor);
    offset.set(10, 10);
    int variant = FlxG::random.int_(1, 2);
    animation.play("note" + std::to_string(note) + "-" + std::to_string(variant), true);
    if (animation.curAnim) animation.curAnim->setFrameRate(24 + FlxG::random.int_(-2, 2));
}

void NoteSplash::loadAnims(const std::string& skin) {
    std::string key = NameChecker::check(skin, "splash skin") ? skin : std::string("noteSplashes");
    setFrames(Paths::getSparrowAtlas(key));
    // Holds the requested name even when the fallback was loaded, so asking again for the same
    // rejected name causes no reload.
    textureLoaded = skin;
    loadedOnce = true;
    ++loads;
    for (int i = 1; i <= 2; ++i) {
        std::string n = std::to_string(i);
        // Not looped, because update waits for the animation to finish.
        animation.addByPrefix("note1-" + n, "note splash blue " + n, 24, false);
        animation.addByPrefix("note2-" + n, "note splash green " + n, 24, false);
        animation.addByPrefix("note0-" + n, "note splash purple " + n, 24, false);
        animation.addByPrefix("note3-" + n, "note splash red " + n, 24, false);
    }
}

void NoteSplash::update(double elapsed) {
    if (animation.curAnim && animation.curAnim->finished) kill();
    FlxSprite::update(elapsed);
}

REFLECT_CLASS(NoteSplash, "NoteSplash", "flixel.FlxSprite") {
    r.readOnly("textureLoaded", &NoteSplash::textureLoaded);
}
