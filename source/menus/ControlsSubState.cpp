/*
 * Lists the actions with their two keys and captures a new key for the chosen one. optionShit
 * drives everything: a row with a second entry is an action, a row with one entry is a heading, a
 * gap or the reset row. grpOptions has one text per row, while grpInputs and grpInputsAlt have one
 * per action, so getInputTextNum converts between the two countings. update is either navigating
 * or, while rebindingKey is set, waiting for a key. Changes go into ClientPrefs::keyBinds,
 * reloadKeys redraws the key texts from it, and leaving the page calls reloadControls.
 */
#include "menus/ControlsSubState.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "controls/InputFormatter.h"
#include "menus/BaseOptionsMenu.h"
#include "widgets/Alphabet.h"
#include "widgets/AttachedText.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Trace.h"

#include <algorithm>

// -1 means no row has been chosen yet; the constructor then picks the first action, and later
// openings return to the row last used.
int ControlsSubState::curSelected = -1;
bool ControlsSubState::curAlt = false;
const std::string ControlsSubState::defaultKey = "Reset to Default Keys";

namespace {
// Marks an empty key slot, and is also the value that update takes to mean no key was pressed.
constexpr int NONE = -1;

// A missing action, a null list and a list that is too short all read as an empty slot, so callers
// need not check the map first.
int keyAt(const std::string& action, size_t index) {
    auto found = ClientPrefs::keyBinds.find(action);
    if (found == ClientPrefs::keyBinds.end() || !found->second || found->second->size() <= index) return NONE;
    return (*found->second)[index];
}

std::string describeBinds() {
    std::string out = "{";
    for (const auto& [action, keys] : ClientPrefs::keyBinds) {
        if (out.size() > 1) out += ", ";
        out += action + " => [";
        for (size_t i = 0; keys && i < keys->size(); ++i) out += (i ? ", " : "") + std::to_string((*keys)[i]);
        out += "]";
    }
    return out + "}";
}
} // namespace

ControlsSubState::ControlsSubState() : MusicBeatSubstate() {
    optionShit = {{"NOTES"},
                  {"Left", "note_left"},
                  {"Down", "note_down"},
                  {"Up", "note_up"},
                  {"Right", "note_right"},
                  {""},
                  {"UI"},
                  {"Left", "ui_left"},
                  {"Down", "ui_down"},
                  {"Up", "ui_up"},
                  {"Right", "ui_right"},
                  {""},
                  {"Reset", "reset"},
                  {"Accept", "accept"},
                  {"Back", "back"},
                  {"Pause", "pause"},
                  {""},
                  {"VOLUME"},
                  {"Mute", "volume_mute"},
                  {"Up", "volume_up"},
                  {"Down", "volume_down"},
                  {""},
                  {"DEBUG"},
                  {"Key 1", "debug_1"},
                  {"Key 2", "debug_2"}};

    add(BaseOptionsMenu::tintedBackground());

    grpOptions = make<FlxTypedGroup<Alphabet>>();
    add(grpOptions);

    // The reset row comes last, after a gap. It has a single entry like a heading, so
    // unselectableCheck recognises it by its text.
    optionShit.push_back({""});
    optionShit.push_back({defaultKey});

    for (int i = 0; i < int(optionShit.size()); ++i) {
        // With true the reset row counts as unselectable too, which here means centred and without
        // key texts.
        const bool isCentered = unselectableCheck(i, true);
        const bool isDefaultKey = optionShit[size_t(i)][0] == defaultKey;
        auto text = make<Alphabet>(0, 10 * i, optionShit[size_t(i)][0], !isCentered || isDefaultKey, false);
        text->isMenuItem = true;
        if (isCentered) {
            text->screenCenter(FlxAxes::X);
            // Keeps the centred position as the row's fixed x while the list scrolls.
            text->forceX = text->x;
            text->yAdd = -55;
        } else {
            text->forceX = 200;
        }
        text->yMult = 60;
        text->targetY = i;
        grpOptions->add(text);

        if (!isCentered) {
            addBindTexts(*text, i);
            bindLength++;
            if (curSelected < 0) curSelected = i;
        }
    }
    changeSelection(0);
}

// Rows have to be passed in list order, because the position of a text in grpInputs and
// grpInputsAlt is what getInputTextNum computes. The tracked row also serves as the text's
// identity: highlightRows and changeAlt find the text through it.
void ControlsSubState::addBindTexts(Alphabet& optionText, int num) {
    const std::string& action = optionShit[size_t(num)][1];
    auto first = make<AttachedText>(InputFormatter::getKeyName(keyAt(action, 0)), 400, -55);
    first->setPosition(optionText.x + 400, optionText.y - 55);
    first->sprTracker = &optionText;
    grpInputs.push_back(first);
    add(first);

    auto second = make<AttachedText>(InputFormatter::getKeyName(keyAt(action, 1)), 650, -55);
    second->setPosition(optionText.x + 650, optionText.y - 55);
    second->sprTracker = &optionText;
    grpInputsAlt.push_back(second);
    add(second);
}

// checkDefaultKey decides only the reset row: false asks whether the cursor may stop there, true
// whether the row lacks key slots.
bool ControlsSubState::unselectableCheck(int num, bool checkDefaultKey) const {
    const auto& row = optionShit[size_t(num)];
    if (row[0] == defaultKey) return checkDefaultKey;
    return row.size() < 2;
}

void ControlsSubState::changeSelection(int change) {
    const int count = int(optionShit.size());
    // Standing on a row that cannot be selected, a zero step would never end: move on instead.
    const int step = change == 0 && unselectableCheck(std::clamp(curSelected, 0, count - 1)) ? 1 : change;
    // Steps at least once, then on past headings and gaps, wrapping at the ends. Going down from
    // "Key 2" at 24 skips the gap at 25 and stops on the reset row at 26; one more step wraps to
    // 0, a heading, and ends on 1.
    do {
        curSelected += step;
        if (curSelected < 0) curSelected = count - 1;
        if (curSelected >= count) curSelected = 0;
    } while (unselectableCheck(curSelected));
    // Dims both columns first, because highlightRows only brightens the one selected text.
    for (const auto& text : grpInputs) text->alpha = 0.6;
    for (const auto& text : grpInputsAlt) text->alpha = 0.6;
    highlightRows();
    FlxG::sound.play(Paths::sound("scrollMenu"));
}

void ControlsSubState::highlightRows() {
    for (size_t i = 0; i < grpOptions->members.size(); ++i) {
        Alphabet* row = grpOptions->members[i].get();
        if (!row) continue;
        // Rows are placed by their distance from the selection, headings included, so this comes
        // before the check that skips them.
        row->targetY = double(int(i) - curSelected);
        if (unselectableCheck(int(i))) continue;
        row->alpha = 0.6;
        if (row->targetY != 0) continue;
        row->alpha = 1;
        for (const auto& text : curAlt ? grpInputsAlt : grpInputs) {
            if (text->sprTracker == row) {
                text->alpha = 1;
                break;
            }
        }
    }
}

void ControlsSubState::changeAlt() {
    curAlt = !curAlt;
    // Only the selected row's two texts swap brightness. On the reset row no text matches, so just
    // the remembered column flips.
    const FlxSprite* selected = grpOptions->members[size_t(curSelected)].get();
    for (const auto& text : grpInputs) {
        if (text->sprTracker != selected) continue;
        text->alpha = curAlt ? 0.6 : 1;
        break;
    }
    for (const auto& text : grpInputsAlt) {
        if (text->sprTracker != selected) continue;
        text->alpha = curAlt ? 1 : 0.6;
        break;
    }
    FlxG::sound.play(Paths::sound("scrollMenu"));
}

// Counts the actions above the selection. For "Left" under "UI", row 7, those are rows 1 to 4, so
// its text is at index 4.
int ControlsSubState::getInputTextNum() const {
    int num = 0;
    for (int i = 0; i < curSelected; ++i)
        if (optionShit[size_t(i)].size() > 1) num++;
    return num;
}

void ControlsSubState::reloadKeys() {
    for (auto* list : {&grpInputs, &grpInputsAlt}) {
        while (!list->empty()) {
            // This reference keeps the text alive after the erase, until it has been removed from
            // the page and destroyed.
            Ref<AttachedText> text = list->front();
            text->kill();
            list->erase(list->begin());
            remove(text);
            text->destroy();
        }
    }
    trace("Reloaded keys: " + describeBinds());
    for (size_t i = 0; i < grpOptions->members.size(); ++i)
        if (!unselectableCheck(int(i), true) && grpOptions->members[i])
            addBindTexts(*grpOptions->members[i], int(i));
    // The rebuilt texts are all dimmed before the selected one is lit again.
    for (const auto& text : grpInputs) text->alpha = 0.6;
    for (const auto& text : grpInputsAlt) text->alpha = 0.6;
    highlightRows();
}

void ControlsSubState::bindKey(int key) {
    const std::string& action = optionShit[size_t(curSelected)][1];
    // A new list: the default map may hold the very list this action has, and must never change.
    std::vector<int> keys = {keyAt(action, 0), keyAt(action, 1)};
    const size_t column = curAlt ? 1 : 0;
    keys[column] = key;
    // One key cannot fill both slots of an action: with {37, 65}, binding 65 in the first column
    // gives {65, -1}. Other actions are not checked, so they may share a key.
    if (keys[1 - column] == key) keys[1 - column] = NONE;
    ClientPrefs::keyBinds[action] = std::make_shared<std::vector<int>>(keys);
    reloadKeys();
    FlxG::sound.play(Paths::sound("confirmMenu"));
}

void ControlsSubState::resetToDefaultKeys() {
    // Fresh copies of the default lists, so a later rebinding cannot reach into the defaults.
    const ClientPrefs::KeyMap defaults =
        ClientPrefs::defaultKeys ? *ClientPrefs::defaultKeys : ClientPrefs::defaultKeyBinds();
    // Clearing first also drops actions that the defaults do not have.
    ClientPrefs::keyBinds.clear();
    for (const auto& [action, keys] : defaults)
        ClientPrefs::keyBinds[action] = std::make_shared<std::vector<int>>(keys ? *keys : std::vector<int>{});
}

void ControlsSubState::update(double elapsed) {
    // Navigation is shut off while waiting, so the row and column cannot change before the key
    // arrives. The flag is set in the other branch, so the press that started the wait is not read
    // as the new key in the same frame.
    if (rebindingKey) {
        // Any key binds, Escape and Enter included; only the timeout leaves without one.
        const int key = FlxG::keys.firstJustPressed();
        if (key > NONE) {
            bindKey(key);
            rebindingKey = false;
        }
        bindingTime += elapsed;
        // elapsed is in seconds, so the wait ends after five.
        if (bindingTime > BINDING_TIMEOUT) {
            auto& column = curAlt ? grpInputsAlt : grpInputs;
            const size_t num = size_t(getInputTextNum());
            // Brings back the text hidden when the wait began. After a successful bind this is not
            // needed, since reloadKeys builds new texts.
            if (num < column.size()) column[num]->alpha = 1;
            FlxG::sound.play(Paths::sound("scrollMenu"));
            rebindingKey = false;
            bindingTime = 0;
        }
    } else if (Controls* input = controls()) {
        if (input->UI_UP_P()) changeSelection(-1);
        if (input->UI_DOWN_P()) changeSelection(1);
        if (input->UI_LEFT_P() || input->UI_RIGHT_P()) changeAlt();
        if (input->BACK()) {
            // Until this call the edits are only in the keyBinds map.
            ClientPrefs::reloadControls();
            close();
            FlxG::sound.play(Paths::sound("cancelMenu"));
        }
        if (input->ACCEPT() && nextAccept <= 0) {
            if (optionShit[size_t(curSelected)][0] == defaultKey) {
                resetToDefaultKeys();
                reloadKeys();
                changeSelection(0);
                FlxG::sound.play(Paths::sound("confirmMenu"));
            } else {
                bindingTime = 0;
                rebindingKey = true;
                auto& column = curAlt ? grpInputsAlt : grpInputs;
                const size_t num = size_t(getInputTextNum());
                // The old key name disappears to show that the page is waiting for a key.
                if (num < column.size()) column[num]->alpha = 0;
                FlxG::sound.play(Paths::sound("scrollMenu"));
            }
        }
    }
    if (nextAccept > 0) nextAccept -= 1;
    MusicBeatSubstate::update(elapsed);
}
