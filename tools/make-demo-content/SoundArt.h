#pragma once
// Menu and play sounds and the menu, pause and game-over music, synthesised.

#include <functional>
#include <vector>

class ContentWriter;

class SoundArt {
public:
    // One job per file, so the encoding can be spread over threads.
    static std::vector<std::function<void(ContentWriter&)>> jobs();

    static constexpr int SAMPLE_RATE = 44100;
};
