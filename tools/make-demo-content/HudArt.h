#pragma once
// Play-screen HUD and pop-ups, health icons, the coin and shine, the check box and the bitmap-font
// alphabet.

#include <string>
#include <vector>

class ContentWriter;

class HudArt {
public:
    static void generate(ContentWriter& out);
    static void icons(ContentWriter& out);
    static void alphabet(ContentWriter& out);

    // Font file the drawn texts are cut from.
    static constexpr const char* ART_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};
