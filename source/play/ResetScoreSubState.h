#pragma once
// Asks whether one song's or one week's best score should be reset, and resets it on "Yes". The
// free-play and story menus open it; "No" is selected at first.

#include "app/MusicBeatSubstate.h"

#include "core/Ref.h"

#include <string>
#include <vector>

class Alphabet;
class FlxSprite;
class HealthIcon;

class ResetScoreSubState : public MusicBeatSubstate {
public:
    // A week index of -1 is song mode: the song's score, with its character's icon.
    ResetScoreSubState(const std::string& song, int difficulty, const std::string& character, int week = -1);

    Ref<FlxSprite> bg;
    std::vector<Ref<Alphabet>> alphabetArray;
    Ref<HealthIcon> icon;
    bool onYes = false;
    Ref<Alphabet> yesText;
    Ref<Alphabet> noText;
    std::string song;
    int difficulty = 0;
    int week = -1;

    void update(double elapsed) override;
    void updateOptions();
    std::string_view className() const override { return "ResetScoreSubState"; }

    // Longer names are drawn smaller.
    static constexpr size_t LONG_NAME = 18;
};
