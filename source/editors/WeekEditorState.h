#pragma once
// The week editor's week page: a live story-menu preview of one week record (band, background,
// characters, title image with its lock, track list, display name) and a two-tab panel that edits
// it. The record (a week file's untyped record) is the same object the free-play page edits. Load
// and save go through the file dialogs; a loaded record waits in loadedWeek until the page on
// screen takes it over.

#include "app/MusicBeatState.h"

#include "util/Dynamic.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileReference;
class FlxSprite;
class FlxText;
class FlxUICheckBox;
class FlxUIInputText;
class FlxUITabMenu;
class MenuCharacter;
class MenuItem;
template <typename T>
class FlxTypedGroup;

class WeekEditorState : public MusicBeatState {
public:
    explicit WeekEditorState(std::optional<Dynamic> weekFile = std::nullopt);

    Ref<FlxText> txtWeekTitle;
    Ref<FlxSprite> bgSprite;
    Ref<FlxSprite> lock;
    Ref<FlxText> txtTracklist;
    Ref<FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
    Ref<MenuItem> weekThing;
    Ref<FlxText> missingFileText;
    Dynamic weekFile;
    Ref<FlxUITabMenu> UI_box;
    std::vector<Ref<FlxUIInputText>> blockPressWhileTypingOn;
    Ref<FlxUIInputText> songsInputText, backgroundInputText, displayNameInputText, weekNameInputText,
        weekFileInputText, opponentInputText, boyfriendInputText, girlfriendInputText;
    Ref<FlxUICheckBox> hideCheckbox;
    Ref<FlxUIInputText> weekBeforeInputText, difficultiesInputText;
    Ref<FlxUICheckBox> lockedCheckbox, hiddenUntilUnlockCheckbox;

    // The week's file name without ".json"; outlives the screen and is shared with the free-play page.
    static std::string weekFileName;
    // A record just read by the load handler, for whichever week page is on screen.
    static std::optional<Dynamic> loadedWeek;
    static std::unique_ptr<FileReference> _file;

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& name, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) override;
    std::string_view className() const override { return "WeekEditorState"; }

    void addEditorBox();
    void addWeekUI();
    void addOtherUI();
    void reloadAllShit();
    void updateText();
    void reloadBG();
    void reloadWeekThing();
    void recalculateStuffPosition();

    // Rebuilds the song rows from the songs text: trimmed names, rows dropped from the end, icons
    // and colours kept by position, new rows [name, "dad", [146, 113, 253]].
    void setSongsFromText(const std::string& text);

    // The record made fit for editing: `songs` and `weekCharacters` lists, each song row a list of
    // [name, icon, [r, g, b]] (a bare text, or a row without an icon or a colour of three numbers,
    // gets the defaults). What was mended is traced once.
    static void takeOver(Dynamic& record);

    static void loadWeek();
    static void onLoadComplete();
    static void onLoadCancel();
    static void onLoadError();
    static void saveWeek(const Dynamic& weekFile);
    static void onSaveComplete();
    static void onSaveCancel();
    static void onSaveError();
    // Whether a parsed file is a week file: weekCharacters and weekName present and not null.
    static bool isWeekFile(const Dynamic& record);

private:
    Ref<FlxUIInputText> input(double x, double y, double width);
    static void dropFile();
};
