#pragma once
// The week editor's free-play page: the week's songs as the free-play list shows them, each with
// its icon, over a background tinted with the selected song's colour; a panel edits the selected
// song's icon and colour (with copy and paste of a colour) and the week's free-play switch. It
// edits the same record object as the week page.

#include "app/MusicBeatState.h"

#include "util/Dynamic.h"

#include <optional>
#include <string>
#include <vector>

class Alphabet;
class FlxSprite;
class FlxUICheckBox;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
class HealthIcon;
template <typename T>
class FlxTypedGroup;

class WeekEditorFreeplayState : public MusicBeatState {
public:
    explicit WeekEditorFreeplayState(std::optional<Dynamic> weekFile = std::nullopt);

    Dynamic weekFile;
    Ref<FlxSprite> bg;
    Ref<FlxTypedGroup<Alphabet>> grpSongs;
    std::vector<Ref<HealthIcon>> iconArray;
    int curSelected = 0;
    Ref<FlxUITabMenu> UI_box;
    Ref<FlxUINumericStepper> bgColorStepperR, bgColorStepperG, bgColorStepperB;
    Ref<FlxUIInputText> iconInputText;
    Ref<FlxUICheckBox> hideFreeplayCheckbox;

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& name, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) override;
    std::string_view className() const override { return "WeekEditorFreeplayState"; }

    void addEditorBox();
    void addFreeplayUI();
    void changeSelection(int change = 0);
    void updateBG();
    // The clipboard gets the tint as "r,g,b"; a pasted text of at least three numbers sets it.
    void copyColor();
    void pasteColor();

private:
    // The selected song row; null when the week has none.
    Dynamic selectedRow() const;
};
