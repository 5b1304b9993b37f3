/*
 * Builds a list of editor rows and a mod folder line, and turns menu input into changes of two
 * indices, curSelected and curDirectory. Both wrap through the same helper and are then used
 * directly to index their lists. The row choice is only a number until update lays the rows out
 * around it, while a folder choice takes effect at once in Paths::currentModDirectory. ACCEPT
 * hands the chosen row's label to openEditor, which switches to the matching state.
 */
#include "editors/MasterEditorMenu.h"

#include "content/Paths.h"
#include "content/WeekData.h"
#include "controls/Controls.h"
#include "editors/CharacterEditorState.h"
#include "editors/ChartingState.h"
#include "editors/DialogueCharacterEditorState.h"
#include "editors/DialogueEditorState.h"
#include "editors/MenuCharacterEditorState.h"
#include "editors/WeekEditorState.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "online/DiscordClient.h"
#include "sprites/Character.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "input/FlxMouse.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Std.h"
#include "util/Trace.h"

namespace {

// Index moved by change, wrapping at both ends.
int wrapped(int index, int change, size_t count) {
    // A step past either end lands on the opposite end, whatever its size: with 6 rows, 5 + 1
    // gives 0 and 0 - 1 gives 5. The count must be at least 1, since callers index with the
    // result.
    index += change;
    if (index < 0) index = int(count) - 1;
    if (index >= int(count)) index = 0;
    return index;
}

} // namespace

MasterEditorMenu::MasterEditorMenu() : MusicBeatState() {}

void MasterEditorMenu::create() {
    FlxG::camera->bgColor = 0xFF000000;
    DiscordClient::changePresence("Editors Main Menu", std::nullopt);

    auto bg = make<FlxSprite>();
    bg->loadGraphic(Paths::image("menuDesat"));
    bg->scrollFactor.set(0, 0);
    bg->color = 0xFF353535;
    add(bg);

    grpTexts = make<FlxTypedGroup<Alphabet>>();
    add(grpTexts);
    for (size_t i = 0; i < options.size(); ++i) {
        auto row = make<Alphabet>(0, 30 + 70.0 * double(i), options[i], true, false);
        row->isMenuItem = true;
        row->targetY = double(i);
        grpTexts->add(row);
    }

    auto bar = make<FlxSprite>(0, FlxG::height - 42);
    bar->makeGraphic(FlxG::width, 42, 0xFF000000);
    bar->alpha = 0.6;
    add(bar);
    directoryTxt = make<FlxText>(bar->x, bar->y + 4, FlxG::width, "", 32);
    directoryTxt->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFFFFFFF, FlxTextAlign::CENTER);
    directoryTxt->scrollFactor.set(0, 0);
    add(directoryTxt);

    for (const std::string& folder : Paths::getModDirectories()) directories.emplace_back(folder);
    for (size_t i = 0; i < directories.size(); ++i) {
        const bool none = !directories[i];
        // Starts the line on the folder that is already active, with entry 0 matching an empty
        // name. If nothing matches, curDirectory stays at 0.
        if ((none && Paths::currentModDirectory.empty()) ||
            (!none && *directories[i] == Paths::currentModDirectory)) {
            curDirectory = int(i);
            break;
        }
    }
    // With a change of 0 this only applies the current entry and writes its text. It has to come
    // after directoryTxt is made and the folders are listed, as it uses both.
    changeDirectory();
    changeSelection();

    FlxG::mouse.visible = false;
    MusicBeatState::create();
}

void MasterEditorMenu::changeSelection(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    curSelected = wrapped(curSelected, change, options.size());
}

void MasterEditorMenu::changeDirectory(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    curDirectory = wrapped(curDirectory, change, directories.size());
    // Only a named folder sets currentModDirectory below; for entry 0, whatever this call leaves
    // there stands.
    WeekData::setDirectoryFromWeek(nullptr);
    const std::optional<std::string>& entry = directories[size_t(curDirectory)];
    if (entry && !entry->empty()) {
        Paths::currentModDirectory = *entry;
        directoryTxt->setText("< Loaded Mod Directory: " + Paths::currentModDirectory + " >");
    } else {
        directoryTxt->setText("< No Mod Directory Loaded >");
    }
    directoryTxt->setText(StringTools::toUpperCase(directoryTxt->getText()));
}

// Labels are compared as whole strings, so an entry of options must be spelled exactly as it is
// here to open its editor.
bool MasterEditorMenu::openEditor(const std::string& label) {
    if (label == "Week Editor") {
        MusicBeatState::switchState(make<WeekEditorState>());
        return true;
    }
    if (label == "Menu Character Editor") {
        MusicBeatState::switchState(make<MenuCharacterEditorState>());
        return true;
    }
    if (label == "Chart Editor") {
        LoadingState::loadAndSwitchState(make<ChartingState>(), false);
        return true;
    }
    if (label == "Dialogue Editor") {
        LoadingState::loadAndSwitchState(make<DialogueEditorState>(), false);
        return true;
    }
    if (label == "Dialogue Portrait Editor") {
        LoadingState::loadAndSwitchState(make<DialogueCharacterEditorState>(), false);
        return true;
    }
    if (label == "Character Editor") {
        LoadingState::loadAndSwitchState(
            make<editors::CharacterEditorState>(Character::DEFAULT_CHARACTER, false), false);
        return true;
    }
    // The other editors fill their rows as they are built.
    trace(label + " is not built yet");
    return false;
}

void MasterEditorMenu::update(double elapsed) {
    Controls* input = controls();
    if (input) {
        if (input->UI_UP_P()) changeSelection(-1);
        if (input->UI_DOWN_P()) changeSelection(1);
        if (input->UI_LEFT_P()) changeDirectory(-1);
        if (input->UI_RIGHT_P()) changeDirectory(1);
        if (input->BACK()) MusicBeatState::switchState(make<MainMenuState>());
        if (input->ACCEPT()) {
            openEditor(options[size_t(curSelected)]);
            // The track is turned down, not stopped, and there may be no track at all.
            if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
            FreeplayState::destroyFreeplayVocals();
        }
    }
    int k = 0;
    for (const Ref<Alphabet>& row : *grpTexts) {
        // Rows are numbered relative to the selected one: with curSelected at 2 the six rows get
        // -2 to 3, and the row at 0 is drawn at full alpha. This follows the input handling so
        // that a move shows in the same frame.
        row->targetY = double(k - curSelected);
        row->alpha = row->targetY == 0 ? 1 : 0.6;
        ++k;
    }
    MusicBeatState::update(elapsed);
}
