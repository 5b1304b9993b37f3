#pragma once
// The rewards' art and sounds: the coin reward overlay's coins and hard stamp, the shop (open and
// closed pictures, frame, background, the two rows of buttons, the purchase stamp and its sounds),
// the achievement icon sheet and its locked picture, the credits' icons, the roll's
// logo, and a mods-root credits file.

#include <functional>
#include <vector>

class ContentWriter;

class RewardArt {
public:
    static void generate(ContentWriter& out);
    // One job per sound file.
    static std::vector<std::function<void(ContentWriter&)>> soundJobs();
};
