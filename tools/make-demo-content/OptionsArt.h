#pragma once
// The options screens' content: the calibration track of the note offset screen (a click on every
// beat at 128 BPM, a whole number of bars so it loops cleanly). The pages' grey backdrop, menuDesat,
// comes with the chart editor's art, which uses it too.

#include <functional>
#include <vector>

class ContentWriter;

class OptionsArt {
public:
    static std::vector<std::function<void(ContentWriter&)>> jobs();
};
