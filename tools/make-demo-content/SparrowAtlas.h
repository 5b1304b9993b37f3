#pragma once
// Packs drawn frames into one sheet and describes them in the Sparrow XML the engine reads: each frame
// is named prefix + a four-digit index ("purple0000"), the order the animation code sorts by.

#include "Canvas.h"

#include <string>
#include <vector>

class ContentWriter;

class SparrowAtlas {
public:
    // Appends the frames of one animation prefix, numbered from 0.
    void addAnimation(const std::string& prefix, const std::vector<Canvas>& frames);
    void addFrame(const std::string& name, const Canvas& frame);

    // Writes <key>.png and <key>.xml (key without extension, e.g. "images/NOTE_assets").
    void write(ContentWriter& out, const std::string& key) const;
    // The same sheet described as packer text instead: <key>.png and <key>.txt, one
    // "name = x y width height" line per frame.
    void writePacker(ContentWriter& out, const std::string& key) const;

    static std::string frameName(const std::string& prefix, int index);

private:
    struct Place {
        int x, y;
    };
    // The frames packed into one sheet; `places` gets each frame's corner.
    Canvas pack(std::vector<Place>& places) const;

    struct Frame {
        std::string name;
        Canvas image;
    };
    std::vector<Frame> frames;
};
