#pragma once
// A small Adobe Animate style atlas (Animation.json, spritemap.json, spritemap.png) drawn by code,
// and the character file of the singer that uses it, so the texture-atlas path of characters runs
// on the demo content.

class ContentWriter;

class AnimateAtlas {
public:
    // Writes assets/images/characters/tessel/ and assets/characters/tessel.json.
    static void generate(ContentWriter& out);
};
