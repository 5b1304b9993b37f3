#pragma once
// The short burst over a receptor on a best hit. The play screen recycles these from a group; a
// splash kills itself when its animation ends, which frees it for the next hit.

#include "sprites/ColorSwap.h"

#include "display/FlxSprite.h"

#include <cstddef>
#include <memory>
#include <string>

class Note;

class NoteSplash : public FlxSprite {
public:
    NoteSplash(double x = 0, double y = 0, int note = 0);

    std::shared_ptr<ColorSwap> colorSwap;
    std::string textureLoaded;

    // An empty skin name means the chart's splash skin, else "noteSplashes".
    void setupNoteSplash(double x, double y, int note = 0, const std::string& texture = "",
                         double hueColor = 0, double satColor = 0, double brtColor = 0);
    void loadAnims(const std::string& skin);

    // The skin and colours a splash of a hit on `note` in lane `column` (0 to 3) shows: the note's
    // own, else the chart's splash skin (or "noteSplashes") in the player's colours for the lane.
    struct Look {
        std::string skin;
        double hue = 0, saturation = 0, brightness = 0;
    };
    static Look lookFor(size_t column, const std::shared_ptr<Note>& note);
    void update(double elapsed) override;
    std::string_view className() const override { return "NoteSplash"; }

    // How many times a skin's atlas was loaded (tests watch reloads through it).
    int loads = 0;

private:
    bool loadedOnce = false;
};
