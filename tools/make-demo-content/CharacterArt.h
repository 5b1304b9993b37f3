#pragma once
// The singers: drawn figures in a few poses, their Sparrow atlases and their character files.
// Each character is written by its own call so the work can run in parallel.

#include <string>
#include <vector>

class ContentWriter;

class CharacterArt {
public:
    // "bf", "gf", "dad", "bfdeath".
    static std::vector<std::string> names();
    static void generate(ContentWriter& out, const std::string& name);
};
