#pragma once
// An achievement's icon for a menu row: its cell of "achievementgrid" when unlocked, the
// "lockedachievement" picture otherwise, at 0.7 scale, following its tracker 130 px to the left and
// 25 px lower. The picture changes only through changeAchievement or reloadAchievementImage.

#include "display/FlxSprite.h"

#include <string>

class AttachedAchievement : public FlxSprite {
public:
    AttachedAchievement(double x = 0, double y = 0, const std::string& name = "");

    // Not owning: the tracker belongs to the screen that shows both; null stays in place.
    FlxSprite* sprTracker = nullptr;
    std::string tag;

    void changeAchievement(const std::string& newTag);
    void reloadAchievementImage();
    void update(double elapsed) override;
    std::string_view className() const override { return "AttachedAchievement"; }
};
