/*
 * Eases a week title toward its list row and tints it while it flashes.
 */
#include "menus/MenuItem.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"

#include "core/FlxG.h"
#include "util/Std.h"

#include <algorithm>
#include <cmath>

MenuItem::MenuItem(double x, double y, const std::string& weekName) : FlxSprite(x, y) {
    // A frame longer than 0.2 s would round this to 0, which the flashing divides by.
    const double frame = FlxG::elapsed > 0 ? FlxG::elapsed : 1.0 / 60;
    // At 60 frames per second this gives 6: three white frames, then three cyan.
    fakeFramerate = std::max(1, Math::round(1 / frame / 10));
    if (NameChecker::check(weekName, "week name")) loadGraphic(Paths::image("storymenu/" + weekName));
    antialiasing = ClientPrefs::globalAntialiasing;
}

void MenuItem::update(double elapsed) {
    FlxSprite::update(elapsed);
    // The clamp stops a long frame from overshooting the target; targetY 1 rests at y 600.
    y += (targetY * 120 + 480 - y) * std::clamp(elapsed * 10.2, 0.0, 1.0);
    if (isFlashing) ++flashingInt;
    color = flashingInt % fakeFramerate < fakeFramerate / 2 ? 0xFFFFFF : 0x33FFFF;
}
