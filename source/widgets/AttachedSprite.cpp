/*
 * Shows a still image or a looping or one-shot animation that follows another sprite. The
 * constructor loads the graphic, and update then copies the tracker's position and scroll factor,
 * plus angle, alpha and visibility where the copy flags allow it.
 */
#include "widgets/AttachedSprite.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"

#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxGraphic.h"
#include "util/Reflection.h"

AttachedSprite::AttachedSprite(const std::string& file, const std::string& anim,
                               const std::optional<std::string>& library, bool loop)
    : FlxSprite(0, 0) {
    // A rejected name loads no graphic, but the rest of the setup still runs.
    bool safe = NameChecker::check(file, "image name");
    if (!anim.empty()) {
        if (safe) setFrames(Paths::getSparrowAtlas(file, library));
        animation.addByPrefix("idle", anim, 24, loop);
        animation.play("idle");
    } else if (!file.empty() && safe) {
        loadGraphic(Paths::image(file, library));
    }
    antialiasing = ClientPrefs::globalAntialiasing;
    scrollFactor.set(0, 0);
}

void AttachedSprite::update(double elapsed) {
    FlxSprite::update(elapsed);
    // Without a tracker the sprite keeps its own position and look.
    if (!sprTracker) return;
    setPosition(sprTracker->x + xAdd, sprTracker->y + yAdd);
    scrollFactor.set(sprTracker->scrollFactor.x, sprTracker->scrollFactor.y);
    if (copyAngle) angle = sprTracker->angle + angleAdd;
    // A multiplier, unlike the added angle: tracker alpha 0.5 with alphaMult 0.6 gives 0.3.
    if (copyAlpha) alpha = sprTracker->alpha * alphaMult;
    if (copyVisible) visible = sprTracker->visible;
}

REFLECT_CLASS(AttachedSprite, "AttachedSprite", "flixel.FlxSprite") {
    r.field("xAdd", &AttachedSprite::xAdd);
    r.field("yAdd", &AttachedSprite::yAdd);
    r.field("angleAdd", &AttachedSprite::angleAdd);
    r.field("alphaMult", &AttachedSprite::alphaMult);
    r.field("copyAngle", &AttachedSprite::copyAngle);
    r.field("copyAlpha", &AttachedSprite::copyAlpha);
    r.field("copyVisible", &AttachedSprite::copyVisible);
}
