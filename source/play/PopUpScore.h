#pragma once
// The rating word and combo digits a judged hit throws up on the HUD (what the hit is worth is in
// Judgement).

#include <string>
#include <vector>

class PlayState;

class PopUpScore {
public:
    // The digits shown for a combo: hundreds, tens and units, with the thousands in front from 1000
    // (7 gives 0 0 7, 1234 gives 1 2 3 4, 10000 gives 0 0 0 0).
    static std::vector<int> comboDigits(int combo);

    // Image keys of the pop-ups, with the pixel stage's folder and suffix.
    static std::string imageKey(const std::string& name, bool pixel);

    // Makes the rating sprite, the combo label and the digits on the HUD camera, sets them flying
    // and fading, and destroys them when they have faded.
    static void show(PlayState& play, const std::string& rating, int combo);
};
