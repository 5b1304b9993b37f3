// The Song page: the settings of the whole chart, and the buttons that save, reload and clear it.
#include "content/Paths.h"
#include "content/Song.h"
#include "editors/ChartingState.h"
#include "editors/EditorLists.h"
#include "editors/FileNotice.h"
#include "play/Conductor.h"
#include "play/PlayState.h"
#include "widgets/FlxUIDropDownMenuCustom.h"
#include "widgets/Prompt.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "save/FlxSave.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "util/Std.h"

#include <memory>

namespace {

// A list of names whose entries carry their index as the id; the callback gets the chosen name.
Ref<FlxUIDropDownMenuCustom> nameList(double x, double y,
                                      std::shared_ptr<const std::vector<std::string>> names,
                                      const std::string& selected,
                                      std::function<void(const std::string&)> pick) {
    // The click callback holds a share of the names vector, so the names live as long as the list
    // does, well after addSongUI has returned.
    auto list =
        make<FlxUIDropDownMenuCustom>(x, y, FlxUIDropDownMenuCustom::makeStrIdLabelArray(*names, true),
                                      [names, pick = std::move(pick)](const std::string& id) {
                                          // An id that is no number becomes -1 and fails the range
                                          // check. With three names, "2" picks the last one and
                                          // "3" is dropped without calling pick.
                                          const int index = Std::parseInt(id).value_or(-1);
                                          if (index >= 0 && index < int(names->size()))
                                              pick((*names)[size_t(index)]);
                                      });
    list->setSelectedLabel(selected);
    return list;
}

Ref<FlxButton> redButton(double x, double y, const std::string& text, std::function<void()> onClick) {
    auto button = make<FlxButton>(x, y, text, std::move(onClick));
    button->color = 0xFFFF0000;
    button->label->setColor(0xFFFFFFFF);
    return button;
}

} // namespace

// Needs UI_box and camPos, so create makes both before calling this. The check box, the lists and
// the Change Notes button write straight into _song; the title box and the two steppers get no
// callback here.
void ChartingState::addSongUI() {
    auto tab = make<FlxUI>();
    // The tab menu matches a group to its tab by name, so this must equal the "Song" id that
    // create gives the menu.
    tab->name = "Song";

    // Typing here does not by itself write the chart. Reload Audio reads this box, while Reload
    // JSON and Load Events read the "song" value in _song.
    UI_songTitle = make<FlxUIInputText>(10, 10, 70, _song.get("song").toString(), 8);
    blockPressWhileTypingOn.push_back(UI_songTitle);

    auto check_voices = make<FlxUICheckBox>(10, 25, "", "", "Has voice track", 100);
    check_voices->setChecked(_song.get("needsVoices").toBool());
    // The box owns this callback, so capturing the box by a strong pointer would make a cycle that
    // keeps it alive for good. The weak pointer avoids that.
    check_voices->callback = [this, weak = std::weak_ptr<FlxUICheckBox>(check_voices)] {
        if (auto box = weak.lock()) _song["needsVoices"] = box->getChecked();
    };

    auto saveButton = make<FlxButton>(110, 8, "Save", [this] { saveLevel(); });
    auto reloadSong =
        make<FlxButton>(saveButton->x + 90, saveButton->y, "Reload Audio", [this] { reloadAudio(); });
    auto reloadSongJson = make<FlxButton>(reloadSong->x, saveButton->y + 30, "Reload JSON", [this] {
        askFirst([this] { loadJson(StringTools::toLowerCase(_song.get("song").toString())); });
    });
    auto loadAutosaveBtn = make<FlxButton>(reloadSongJson->x, reloadSongJson->y + 30, "Load Autosave",
                                           [this] { loadAutosave(); });
    auto loadEventJson =
        make<FlxButton>(loadAutosaveBtn->x, loadAutosaveBtn->y + 30, "Load Events", [this] { loadEvents(); });
    auto saveEvent = make<FlxButton>(110, reloadSongJson->y, "Save Events", [this] { saveEvents(); });
    auto clear_events = redButton(320, 310, "Clear events", [this] { askFirst([this] { clearEvents(); }); });
    auto clear_notes =
        redButton(320, clear_events->y + 30, "Clear notes", [this] { askFirst([this] { clearSong(); }); });

    // Steps of 1 between 1 and 339. The value shown comes from the Conductor, so create must hand
    // it the chart's bpm before this page is built.
    auto stepperBPM = make<FlxUINumericStepper>(10, 70, 1, 1, 1, 339, 1);
    stepperBPM->setValue(Conductor::bpm);
    stepperBPM->name = "song_bpm";
    blockPressWhileTypingOnStepper.push_back(stepperBPM);
    auto stepperSpeed = make<FlxUINumericStepper>(10, stepperBPM->y + 35, 0.1, 1, 0.1, 10, 1);
    stepperSpeed->setValue(_song.get("speed").toFloat());
    stepperSpeed->name = "song_speed";
    blockPressWhileTypingOnStepper.push_back(stepperSpeed);

    // Read once per visit: files added while the editor is open show at the next visit.
    const auto characters = std::make_shared<const std::vector<std::string>>(EditorLists::characterList());
    const auto stages = std::make_shared<const std::vector<std::string>>(EditorLists::stageList());
    // Builds the pick callback for one chart key. The key is kept as a bare pointer, which suits
    // string literals; a temporary string's text would be gone by the first click. The name is
    // stored before updateHeads so that the heads are worked out from the new character.
    auto characterKey = [this](const char* key) {
        return [this, key](const std::string& name) {
            _song[key] = name;
            updateHeads();
        };
    };
    auto player1DropDown = nameList(10, stepperSpeed->y + 45, characters, _song.get("player1").toString(),
                                    characterKey("player1"));
    auto gfVersionDropDown = nameList(player1DropDown->x, player1DropDown->y + 40, characters,
                                      _song.get("gfVersion").toString(), characterKey("gfVersion"));
    auto player2DropDown = nameList(player1DropDown->x, gfVersionDropDown->y + 40, characters,
                                    _song.get("player2").toString(), characterKey("player2"));
    stageDropDown =
        nameList(player1DropDown->x + 140, player1DropDown->y, stages, _song.get("stage").toString(),
                 [this](const std::string& name) { _song["stage"] = name; });
    for (const auto& list : {player1DropDown, gfVersionDropDown, player2DropDown, stageDropDown})
        blockPressWhileScrolling.push_back(list);

    // A chart may have null for either skin; the box then starts empty instead of showing the text
    // form of a null.
    const Dynamic& arrowSkin = _song["arrowSkin"];
    noteSkinInputText = make<FlxUIInputText>(player2DropDown->x, player2DropDown->y + 50, 150,
                                             arrowSkin.isNull() ? "" : arrowSkin.toString(), 8);
    blockPressWhileTypingOn.push_back(noteSkinInputText);
    const Dynamic& splashSkin = _song["splashSkin"];
    noteSplashesInputText = make<FlxUIInputText>(noteSkinInputText->x, noteSkinInputText->y + 35, 150,
                                                 splashSkin.isNull() ? "" : splashSkin.toString(), 8);
    blockPressWhileTypingOn.push_back(noteSplashesInputText);
    // The note texture waits for this button; the splash texture follows every change of its input.
    auto reloadNotesButton =
        make<FlxButton>(noteSplashesInputText->x + 5, noteSplashesInputText->y + 20, "Change Notes", [this] {
            // Stored before updateGrid so that the redraw finds the new skin. Pressing the button
            // with an empty box turns a null skin into an empty string.
            _song["arrowSkin"] = noteSkinInputText->getText();
            updateGrid();
        });

    // The four drop-down lists are left out here and added last, below, because the order of
    // adding is the order of drawing.
    for (const Ref<FlxSprite>& w : std::vector<Ref<FlxSprite>>{
             UI_songTitle, check_voices, clear_events, clear_notes, saveButton, saveEvent, reloadSong,
             reloadSongJson, loadAutosaveBtn, loadEventJson, stepperBPM, stepperSpeed, reloadNotesButton,
             noteSkinInputText, noteSplashesInputText})
        tab->add(w);
    // Each caption sits 15 pixels above its widget, so the one for the BPM stepper at y 70 lands
    // at y 55. "Opponent:" labels player2 and "Boyfriend:" labels player1.
    const std::pair<const char*, Ref<FlxSprite>> captions[] = {
        {"Song BPM:", stepperBPM},
        {"Song Speed:", stepperSpeed},
        {"Opponent:", player2DropDown},
        {"Girlfriend:", gfVersionDropDown},
        {"Boyfriend:", player1DropDown},
        {"Stage:", stageDropDown},
        {"Note Texture:", noteSkinInputText},
        {"Note Splashes Texture:", noteSplashesInputText}};
    for (const auto& [caption, widget] : captions)
        tab->add(make<FlxText>(widget->x, widget->y - 15, 0, caption));
    // Bottom list first: player2 at y 230, then gfVersion at 190, then player1 at 150. An open
    // list hangs down over those below it, so the upper ones must be drawn later.
    for (const auto& list : {player2DropDown, gfVersionDropDown, player1DropDown, stageDropDown})
        tab->add(list);

    UI_box->addGroup(tab);
    FlxG::camera->follow(camPos);
}

// The action is handed to the prompt and may run after this call has returned. Put any work that
// depends on the answer inside the action, and capture nothing that dies with the caller.
void ChartingState::askFirst(std::function<void()> action) {
    openSubState(make<Prompt>("This action will clear current progress.\n\nProceed?", 0, std::move(action),
                              nullptr, ignoreWarnings));
}

// Takes the name from the title box without changing the chart's own "song" value. The waveform is
// updated last, once the new audio has been loaded.
void ChartingState::reloadAudio() {
    currentSongName = Paths::formatToSongPath(UI_songTitle->getText());
    loadSong();
    loadAudioBuffer();
    updateWaveform();
}

void ChartingState::loadAutosave() {
    const Dynamic stored = FlxG::save.data.isObject() ? FlxG::save.data.get("autosave") : Dynamic();
    if (stored.isNull()) return;
    // A stored value that is not text counts as no chart and ends in the notice below, whereas a
    // missing autosave has already returned silently.
    const Dynamic chart = stored.isString() ? Song::parseJSONshit(stored.asString(), "autosave") : Dynamic();
    // A text that holds no chart must not replace the one being edited.
    if (chart.isNull()) {
        FileNotice::show("The autosave holds no chart; the chart stays as it is");
        return;
    }
    // Must be set before the reset: the restarted editor's create picks its chart up from
    // PlayState::SONG.
    PlayState::SONG = chart;
    MusicBeatState::resetState();
}

void ChartingState::loadEvents() {
    const std::string path = Paths::formatToSongPath(_song.get("song").toString());
    const std::string file = "data/" + path + "/events.json";
    // Looks in the mod folders on disk first, then among the game's assets. With the file in
    // neither place the button does nothing and shows no notice.
    if (!Paths::existsOnDisk(Paths::modFolders(file)) && !Paths::assetExists(Paths::getPath(file, "TEXT")))
        return;
    const Dynamic record = Song::loadFromJson("events", path);
    // Loaded first: a broken events file leaves the chart's events as they are.
    if (!record.isObject() || !record.get("events").isArray()) {
        FileNotice::show("The events file of \"" + path + "\" holds no events; the events stay as they are");
        return;
    }
    // Clearing comes before the assignment so that it cannot touch the list just loaded. The
    // current section is then shown again, with false leaving the music alone.
    clearEvents();
    _song["events"] = record.get("events");
    changeSection(curSection, false);
}
