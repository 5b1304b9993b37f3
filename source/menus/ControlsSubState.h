#pragma once
// The controls page: the two keyboard keys of each of the 17 actions, either of which the player can
// rebind, and a row that puts every binding back to its default. Leaving rebinds the live input.

#include "app/MusicBeatSubstate.h"

#include "core/Ref.h"

#include <string>
#include <vector>

class Alphabet;
class AttachedText;
template <typename T>
class FlxTypedGroup;

class ControlsSubState : public MusicBeatSubstate {
public:
    ControlsSubState();

    // Kept between openings for the life of the program.
    static int curSelected;
    static bool curAlt;
    static const std::string defaultKey;

    std::vector<std::vector<std::string>> optionShit;
    Ref<FlxTypedGroup<Alphabet>> grpOptions;
    std::vector<Ref<AttachedText>> grpInputs;
    std::vector<Ref<AttachedText>> grpInputsAlt;
    int bindLength = 0;
    bool rebindingKey = false;
    double bindingTime = 0;
    int nextAccept = 5;

    void update(double elapsed) override;
    void addBindTexts(Alphabet& optionText, int num);
    void changeSelection(int change = 0);
    void changeAlt();
    int getInputTextNum() const;
    void reloadKeys();
    bool unselectableCheck(int num, bool checkDefaultKey = false) const;
    std::string_view className() const override { return "ControlsSubState"; }

    static constexpr double BINDING_TIMEOUT = 5;

private:
    // Row targets and alphas from the selection, without moving it.
    void highlightRows();
    void bindKey(int key);
    void resetToDefaultKeys();
};
