#pragma once
// The gameplay modifiers of the next song (scroll type and speed, health gain and loss, instakill,
// practice, botplay), opened from free play and the story menu with CONTROL. Its rows edit
// ClientPrefs::gameplaySettings; BACK closes it and saves.

#include "app/MusicBeatSubstate.h"
#include "menus/GameplayOption.h"

#include "core/Ref.h"

#include <memory>
#include <string>
#include <vector>

class Alphabet;
class AttachedText;
class CheckboxThingie;
template <typename T>
class FlxTypedGroup;

class GameplayChangersSubstate : public MusicBeatSubstate {
public:
    GameplayChangersSubstate();

    std::shared_ptr<GameplayOption> curOption;
    int curSelected = 0;
    std::vector<std::shared_ptr<GameplayOption>> optionsArray;
    Ref<FlxTypedGroup<Alphabet>> grpOptions;
    Ref<FlxTypedGroup<CheckboxThingie>> checkboxGroup;
    Ref<FlxTypedGroup<AttachedText>> grpTexts;
    int nextAccept = 5;
    double holdTime = 0;
    double holdValue = 0;

    void getOptions();
    std::shared_ptr<GameplayOption> getOptionByName(const std::string& name) const;
    void changeSelection(int change = 0);
    void reloadCheckboxes();
    void updateTextFrom(Option& option);
    void clearHold();
    void update(double elapsed) override;
    std::string_view className() const override { return "GameplayChangersSubstate"; }

private:
    std::vector<Option*> rows() const;
    // The speed row's format and bound follow the scroll type: "constant" speeds go up to 6.
    void reboundScrollSpeed(bool constant);
};
