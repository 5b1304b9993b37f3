#include "sprites/HealthIcon.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"

#include "graphics/FlxGraphic.h"
#include "util/Reflection.h"

#include <cmath>

HealthIcon::HealthIcon(const std::string& character, bool player) : FlxSprite(0, 0) {
    isOldIcon = character == "bf-old";
    isPlayer = player;
    changeIcon(character);
    scrollFactor.set(0, 0);
}

void HealthIcon::swapOldIcon() {
    isOldIcon = !isOldIcon;
    changeIcon(isOldIcon ? "bf-old" : "bf");
}

void HealthIcon::changeIcon(const std::string& character) {
    if (char_ == character && !char_.empty()) return;
    bool safe = NameChecker::check(character, "icon name");
    std::string key = "icons/" + character;
    if (!safe || !Paths::fileExists("images/" + key + ".png", "IMAGE")) key = "icons/icon-" + character;
    if (!safe || !Paths::fileExists("images/" + key + ".png", "IMAGE")) key = "icons/icon-face";
    auto graphic = Paths::image(key);
    loadGraphic(graphic);
    loadGraphic(graphic, true, int(std::floor(width / 2)), int(std::floor(height)));
    iconOffsets[0] = (width - 150) / 2;
    iconOffsets[1] = (width - 150) / 2;
    updateHitbox();
    animation.add(character, {0, 1}, 0, false, isPlayer);
    animation.play(character);
    char_ = character;
    antialiasing = ClientPrefs::globalAntialiasing;
    if (character.size() >= 6 && character.compare(character.size() - 6, 6, "-pixel") == 0)
        antialiasing = false;
}

void HealthIcon::updateHitbox() {
    FlxSprite::updateHitbox();
    offset.x = iconOffsets[0];
    offset.y = iconOffsets[1];
}

void HealthIcon::update(double elapsed) {
    FlxSprite::update(elapsed);
    if (sprTracker) setPosition(sprTracker->x + sprTracker->width + 10, sprTracker->y - 30);
}

REFLECT_CLASS(HealthIcon, "HealthIcon", "flixel.FlxSprite") {
    r.field("isOldIcon", &HealthIcon::isOldIcon);
    r.field("isPlayer", &HealthIcon::isPlayer);
    r.getter("iconOffsets", [](HealthIcon& i) {
        return Dynamic::array({i.iconOffsets[0], i.iconOffsets[1]});
    });
    r.getter("char", [](HealthIcon& i) { return i.getCharacter(); });
}
