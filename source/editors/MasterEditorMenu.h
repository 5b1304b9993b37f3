#pragma once
// The editors' hub: the six editors as menu rows, and a line at the bottom that picks the active mod
// folder (Paths.currentModDirectory) before an editor is opened. BACK returns to the main menu with
// the music playing; choosing an editor silences it.

#include "app/MusicBeatState.h"

#include <optional>
#include <string>
#include <vector>

class Alphabet;
class FlxText;
template <typename T>
class FlxTypedGroup;

class MasterEditorMenu : public MusicBeatState {
public:
    MasterEditorMenu();

    std::vector<std::string> options = {"Week Editor",      "Menu Character Editor",
                                        "Dialogue Editor",  "Dialogue Portrait Editor",
                                        "Character Editor", "Chart Editor"};
    Ref<FlxTypedGroup<Alphabet>> grpTexts;
    // Entry 0 (none) stands for no mod folder; create appends every mod folder.
    std::vector<std::optional<std::string>> directories = {std::nullopt};
    int curSelected = 0;
    int curDirectory = 0;
    Ref<FlxText> directoryTxt;

    void create() override;
    void update(double elapsed) override;
    std::string_view className() const override { return "MasterEditorMenu"; }

    void changeSelection(int change = 0);
    void changeDirectory(int change = 0);

private:
    // Constructs and switches to the editor of a row; false (traced) for an editor not built yet.
    bool openEditor(const std::string& label);
};
