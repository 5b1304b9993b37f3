#pragma once
// Scenery of the default stage "stage": back wall, floor, lamps and curtains.

class ContentWriter;

class StageArt {
public:
    static void generate(ContentWriter& out);
};
