#pragma once
// Afterimages of a sprite: copies that show where it was a few updates ago, fading along the trail.

#include "display/FlxSpriteGroup.h"

#include <deque>

class FlxTrail : public FlxSpriteGroup {
public:
    // `graphic` empty = copies of the target's frames. A record is taken every `delay` updates; the
    // first copy has alpha `alpha`, each next one `diff` less.
    FlxTrail(const Ref<FlxSprite>& target, const std::string& graphic = "", int length = 10, int delay = 3,
             double alpha = 0.4, double diff = 0.05);

    std::weak_ptr<FlxSprite> target;
    int delay;
    bool xEnabled = true, yEnabled = true, rotationsEnabled = true, scalesEnabled = true,
         framesEnabled = true;

    int trailLength() const { return trailLen; }
    void changeLength(int length);
    void resetTrail();
    void update(double elapsed) override;
    std::string_view className() const override { return "flixel.addons.effects.FlxTrail"; }

private:
    struct Record {
        FlxPoint position;
        double angle = 0;
        FlxPoint scale{1, 1};
        int frame = 0;
        bool flipX = false, flipY = false;
    };
    std::deque<Record> records;
    std::string graphic;
    int trailLen;
    int counter = 0;
    double startAlpha, alphaDiff;
    Ref<FlxSprite> makeCopy(int index);
};
