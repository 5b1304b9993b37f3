#pragma once
// The content of the demo song script that shows every family of script functions: a sign, a
// spinner atlas, a packer atlas, a chime, a text file of captions and the song script itself.

class ContentWriter;

class LuaDemoContent {
public:
    // The song that carries the script.
    static constexpr const char* SONG = "lanternlight";

    static void generate(ContentWriter& out);
};
