#pragma once
// The frame of every options page: the rows as a scrolling menu with check boxes or value texts, the
// selected row's help text in a box at the bottom, left and right to change a value (held, it
// slides), reset to the defaults, an optional preview character, and BACK to close.
//
// A page sets `title` and `rpcTitle`, adds its rows with addOption in display order, then calls
// buildPage() at the end of its constructor.

#include "app/MusicBeatSubstate.h"
#include "menus/Option.h"

#include "core/Ref.h"

#include <memory>
#include <string>
#include <vector>

class Alphabet;
class AttachedText;
class Character;
class CheckboxThingie;
class FlxSprite;
class FlxText;
template <typename T>
class FlxTypedGroup;

class BaseOptionsMenu : public MusicBeatSubstate {
public:
    BaseOptionsMenu();

    std::shared_ptr<Option> curOption;
    int curSelected = 0;
    std::vector<std::shared_ptr<Option>> optionsArray;
    Ref<FlxTypedGroup<Alphabet>> grpOptions;
    Ref<FlxTypedGroup<CheckboxThingie>> checkboxGroup;
    Ref<FlxTypedGroup<AttachedText>> grpTexts;
    Ref<Character> boyfriend;
    Ref<FlxSprite> descBox;
    Ref<FlxText> descText;
    std::string title;
    std::string rpcTitle;
    int nextAccept = 5;
    double holdTime = 0;
    double holdValue = 0;

    std::shared_ptr<Option> addOption(std::shared_ptr<Option> option);
    void changeSelection(int change = 0);
    void updateTextFrom(Option& option);
    void reloadCheckboxes();
    void reloadBoyfriend();
    void clearHold();
    void update(double elapsed) override;
    std::string_view className() const override { return "BaseOptionsMenu"; }

    // The options screens' backdrop: the grey picture in the menus' pink, centred.
    static Ref<FlxSprite> tintedBackground();

protected:
    std::shared_ptr<Option> addRow(const std::string& name, const std::string& description,
                                   const std::string& variable, const std::string& type,
                                   const Dynamic& defaultValue, const std::vector<std::string>& options = {});
    // The steps and bounds of a number row.
    static void setSteps(Option& row, double scrollSpeed, double min, double max, double changeValue,
                         int decimals = 1);
    std::vector<Option*> rows() const;
    // The constructor body of the frame: builds the page from title, rpcTitle and optionsArray.
    void buildPage();
};
