#pragma once
// What a won song shows after its last note: the star that rises over the player in the second
// outfit, and the chime of the coins collected.

#include <functional>
#include <vector>

class ContentWriter;

class VictoryArt {
public:
    static std::vector<std::function<void(ContentWriter&)>> jobs();
};
