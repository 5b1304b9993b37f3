#pragma once
// The menu-character editor: the story menu's yellow band with its three character slots (opponent,
// boyfriend, girlfriend), the record of one menu-character file (images/menucharacters/<name>.json)
// applied to the selected slot, and two panels that pick the slot and edit the record's image, idle
// and confirm prefixes, scale and flip. The arrow keys move the offset; Space tests the boyfriend's
// confirm animation. Files are loaded and saved through the file dialogs.

#include "app/MusicBeatState.h"

#include "core/Ref.h"
#include "util/Dynamic.h"

#include <memory>
#include <string>
#include <vector>

class FileReference;
class FlxText;
class FlxUICheckBox;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
class MenuCharacter;
template <typename T>
class FlxTypedGroup;

class MenuCharacterEditorState : public MusicBeatState {
public:
    static const std::string TIP_TEXT;

    MenuCharacterEditorState();
    ~MenuCharacterEditorState() override;

    Ref<FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
    Dynamic characterFile;
    Ref<FlxText> txtOffsets;
    std::vector<std::string> defaultCharacters = {"dad", "bf", "gf"};
    Ref<FlxUITabMenu> UI_typebox;
    Ref<FlxUITabMenu> UI_mainbox;
    std::vector<Ref<FlxUIInputText>> blockPressWhileTypingOn;
    Ref<FlxUICheckBox> opponentCheckbox, boyfriendCheckbox, girlfriendCheckbox;
    int curTypeSelected = 0;
    Ref<FlxUIInputText> imageInputText, idleInputText, confirmInputText;
    Ref<FlxText> confirmDescText;
    Ref<FlxUINumericStepper> scaleStepper;
    Ref<FlxUICheckBox> flipXCheckbox;
    std::unique_ptr<FileReference> _file;

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) override;
    void destroy() override;
    std::string_view className() const override { return "editors.MenuCharacterEditorState"; }

    // The record a new screen edits, its keys in the order the file is written.
    static Dynamic defaultRecord();

    void addEditorBox();
    void addTypeUI();
    void addCharacterUI();
    void updateCharTypeBox();
    void updateCharacters();
    void reloadSelectedCharacter();
    void updateOffset();

    void loadCharacter();
    void onLoadComplete();
    void onLoadCancel();
    void onLoadError();
    void saveCharacter();
    void onSaveComplete();
    void onSaveCancel();
    void onSaveError();

    // Why a parsed file is not a menu-character record, or "" when it is one: idle_anim and
    // confirm_anim present and not null, an image text and a two-number position.
    static std::string refusal(const Dynamic& record);
    // The file name "Save Character" offers for an image name: trimmed, the piece after the last "_",
    // lower case, without spaces, plus ".json".
    static std::string defaultFileName(const std::string& image);

private:
    MenuCharacter& selected();
    // Moves the offset by `by` on one axis; both values become whole numbers first.
    void stepOffset(int axis, int by);
};
