#pragma once
// An image or animated sprite glued to another sprite (its tracker) every frame.

#include "display/FlxSprite.h"

#include <optional>
#include <string>

class AttachedSprite : public FlxSprite {
public:
    AttachedSprite(const std::string& file = "", const std::string& anim = "",
                   const std::optional<std::string>& library = std::nullopt, bool loop = false);

    // Not owning: the tracker belongs to the screen that shows both.
    FlxSprite* sprTracker = nullptr;
    double xAdd = 0, yAdd = 0;
    double angleAdd = 0;
    double alphaMult = 1;
    bool copyAngle = true;
    bool copyAlpha = true;
    bool copyVisible = false;

    void update(double elapsed) override;
    std::string_view className() const override { return "AttachedSprite"; }
};
