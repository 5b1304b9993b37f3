#pragma once
// The options screens' content: the grey backdrop the pages tint, and the calibration track of the
// note offset screen (a click on every beat at 128 BPM, a whole number of bars so it loops cleanly).

#include <functional>
#include <vector>

class ContentWriter;

class OptionsArt {
public:
    static std::vector<std::function<void(ContentWriter&)>> jobs();
};
