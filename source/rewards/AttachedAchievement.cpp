/*
 * Shows an achievement's icon by its tag: a reload asks Achievements whether the tag is unlocked,
 * picks the picture and applies the scale, while update only handles position and the base
 * sprite's work.
 */
#include "rewards/AttachedAchievement.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "rewards/Achievements.h"

AttachedAchievement::AttachedAchievement(double x, double y, const std::string& name)
    : FlxSprite(x, y), tag(name) {
    reloadAchievementImage();
    antialiasing = ClientPrefs::globalAntialiasing;
}

void AttachedAchievement::changeAchievement(const std::string& newTag) {
    tag = newTag;
    reloadAchievementImage();
}

void AttachedAchievement::reloadAchievementImage() {
    if (Achievements::isAchievementUnlocked(tag)) {
        loadGraphic(Paths::image("achievementgrid"), true, 150, 150);
        animation.add("icon", {Achievements::getAchievementIndex(tag)}, 0, false, false);
        animation.play("icon");
    } else {
        loadGraphic(Paths::image("lockedachievement"));
    }
    // Done on every reload so the hitbox fits the new picture: a 150 px cell gives 105.
    scale.set(0.7, 0.7);
    updateHitbox();
}

void AttachedAchievement::update(double elapsed) {
    // A tracker at (400, 200) puts the icon at (270, 225).
    if (sprTracker) setPosition(sprTracker->x - 130, sprTracker->y + 25);
    FlxSprite::update(elapsed);
}
