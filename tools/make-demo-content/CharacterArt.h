#pragma once
// The singers: drawn figures in a few poses, their Sparrow atlases and their character files.
// Each character is written by its own call so the work can run in parallel.

#include "Canvas.h"

#include <string>
#include <vector>

class ContentWriter;

class CharacterArt {
public:
    // "bf", "gf", "dad", "bfdeath".
    static std::vector<std::string> names();
    static void generate(ContentWriter& out, const std::string& name);
    // The drawn poses of a look ("bf" or "dad") for other atlases: "idle" or a sing direction
    // ("LEFT", "DOWN", "UP", "RIGHT").
    static std::vector<Canvas> frames(const std::string& look, const std::string& pose);
};
