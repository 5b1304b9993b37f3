#pragma once
// A character's small head at the health bar, in free play and in the editors: two frames side by
// side, the normal face and the losing face.

#include "display/FlxSprite.h"

#include <array>
#include <string>

class HealthIcon : public FlxSprite {
public:
    explicit HealthIcon(const std::string& character = "bf", bool isPlayer = false);

    FlxSprite* sprTracker = nullptr;
    bool isOldIcon = false;
    bool isPlayer = false;
    std::array<double, 2> iconOffsets{0, 0};

    void changeIcon(const std::string& character);
    void swapOldIcon();
    const std::string& getCharacter() const { return char_; }
    void updateHitbox();
    void update(double elapsed) override;
    std::string_view className() const override { return "HealthIcon"; }

private:
    std::string char_;
};
