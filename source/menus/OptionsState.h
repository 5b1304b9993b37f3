#pragma once
// The options menu: seven entries that open the option pages over it, or the note offset screen;
// BACK returns to the main menu. The preferences are saved when the menu opens and after every page.

#include "app/MusicBeatState.h"

#include "core/Ref.h"

#include <string>
#include <vector>

class Alphabet;
template <typename T>
class FlxTypedGroup;

class OptionsState : public MusicBeatState {
public:
    std::vector<std::string> options = {"Note Colors", "Controls",       "Adjust Delay and Combo",
                                        "Graphics",    "Visuals and UI", "Languages",
                                        "Gameplay"};
    Ref<FlxTypedGroup<Alphabet>> grpOptions;
    Ref<Alphabet> selectorLeft;
    Ref<Alphabet> selectorRight;
    // Kept while the program runs, so coming back selects the entry used last.
    static int curSelected;

    void create() override;
    void update(double elapsed) override;
    void closeSubState() override;
    void changeSelection(int change = 0);
    void openSelectedSubstate(const std::string& label);
    std::string_view className() const override { return "OptionsState"; }
};
