#pragma once
// One receptor: the fixed arrow of a lane toward which that lane's notes travel. Flashes "pressed"
// while its key is held and "confirm" on a hit.

#include "sprites/ColorSwap.h"

#include "display/FlxSprite.h"

#include <memory>
#include <string>

class StrumNote : public FlxSprite {
public:
    StrumNote(double x, double y, int noteData, int player);

    std::shared_ptr<ColorSwap> colorSwap;
    double resetAnim = 0;
    int noteData = 0;
    double direction = 90;
    bool downScroll = false;
    bool sustainReduce = true;
    int player = 0;

    const std::string& texture() const { return texture_; }
    const std::string& setTexture(const std::string& value);

    void playAnim(const std::string& name, bool force = false);
    void postAddedToGroup();
    void reloadNote();
    void update(double elapsed) override;
    std::string_view className() const override { return "StrumNote"; }

private:
    std::string texture_;
    bool textureSet = false;
};
