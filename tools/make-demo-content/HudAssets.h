#pragma once
// HUD frames shaped for the play screen's layout: the health bar sits 10 pixels inside its frame
// (12 on the right), so the frame leaves exactly that room around a 600 by 20 bar.

class ContentWriter;

class HudAssets {
public:
    static void generate(ContentWriter& out);
};
