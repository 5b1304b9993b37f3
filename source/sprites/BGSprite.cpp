#include "sprites/BGSprite.h"

#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/NameChecker.h"
#include "content/Paths.h"

#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxGraphic.h"
#include "util/Reflection.h"

BGSprite::BGSprite(const std::string& image, double px, double py, double scrollX, double scrollY,
                   const std::vector<std::string>* idleArray, bool loop)
    : FlxSprite(px, py) {
    bool safe = NameChecker::check(image, "stage image");
    if (idleArray) {
        if (safe) setFrames(Paths::getSparrowAtlas(image));
        for (const std::string& anim : *idleArray) {
            animation.addByPrefix(anim, anim, 24, loop);
            if (idleAnim.empty()) {
                idleAnim = anim;
                animation.play(anim);
            }
        }
    } else {
        if (!image.empty() && safe) loadGraphic(Paths::image(image));
        active = false;
    }
    scrollFactor.set(scrollX, scrollY);
    antialiasing = ClientPrefs::globalAntialiasing;
}

void BGSprite::dance(bool forceplay) {
    if (!idleAnim.empty()) animation.play(idleAnim, forceplay);
}

BackgroundDancer::BackgroundDancer(double px, double py) : FlxSprite(px, py) {
    setFrames(Paths::getSparrowAtlas("limo/limoDancer"));
    animation.addByIndices("danceLeft", "bg dancer sketch PINK", CoolUtil::numberArray(15, 0), "", 24, false);
    animation.addByIndices("danceRight", "bg dancer sketch PINK", CoolUtil::numberArray(30, 15), "", 24,
                           false);
    animation.play("danceLeft");
    antialiasing = ClientPrefs::globalAntialiasing;
}

void BackgroundDancer::dance() {
    danceDir = !danceDir;
    animation.play(danceDir ? "danceRight" : "danceLeft", true);
}

BackgroundGirls::BackgroundGirls(double px, double py) : FlxSprite(px, py) {
    setFrames(Paths::getSparrowAtlas("weeb/bgFreaks"));
    swapDanceType();
    animation.play("danceLeft");
}

void BackgroundGirls::swapDanceType() {
    isPissed = !isPissed;
    std::string prefix = isPissed ? "BG fangirls dissuaded" : "BG girls group";
    animation.addByIndices("danceLeft", prefix, CoolUtil::numberArray(14, 0), "", 24, false);
    animation.addByIndices("danceRight", prefix, CoolUtil::numberArray(30, 15), "", 24, false);
    dance();
}

void BackgroundGirls::dance() {
    danceDir = !danceDir;
    animation.play(danceDir ? "danceRight" : "danceLeft", true);
}

REFLECT_CLASS(BGSprite, "BGSprite", "flixel.FlxSprite") {
    r.field("idleAnim", &BGSprite::idleAnim);
}

REFLECT_CLASS(BackgroundDancer, "BackgroundDancer", "flixel.FlxSprite") {
    r.field("danceDir", &BackgroundDancer::danceDir);
}

REFLECT_CLASS(BackgroundGirls, "BackgroundGirls", "flixel.FlxSprite") {
    r.field("isPissed", &BackgroundGirls::isPissed);
    r.field("danceDir", &BackgroundGirls::danceDir);
}
