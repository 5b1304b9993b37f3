/*
 * Lists the option pages and opens the one the player accepts, as a substate over this screen or,
 * for the delay and combo screen, by switching to another state. The entries of options are both
 * the labels drawn and the keys openSelectedSubstate compares, so renaming one means changing both
 * places. Pages edit ClientPrefs in memory; the settings are saved when this screen is created and
 * again whenever a substate closes.
 */
#include "menus/OptionsState.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/BaseOptionsMenu.h"
#include "menus/ControlsSubState.h"
#include "menus/GameplaySettingsSubState.h"
#include "menus/GraphicsSettingsSubState.h"
#include "menus/LanguageSubState.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/NoteOffsetState.h"
#include "menus/NotesSubState.h"
#include "menus/VisualsUISubState.h"
#include "online/DiscordClient.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/FlxMath.h"

#include <cmath>

// Static, so coming back to this menu lands on the row that was left.
int OptionsState::curSelected = 0;

void OptionsState::create() {
    DiscordClient::changePresence("Options Menu", std::nullopt);

    auto bg = BaseOptionsMenu::tintedBackground();
    bg->setGraphicSize(int(std::floor(bg->width * 0.7)));
    // The hitbox must take the scaled size before screenCenter uses it.
    bg->updateHitbox();
    bg->screenCenter();
    add(bg);

    grpOptions = make<FlxTypedGroup<Alphabet>>();
    add(grpOptions);
    const double count = double(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        auto label = make<Alphabet>(0, 0, options[i], true, false);
        label->screenCenter();
        // Spreads the rows 100 pixels apart around the middle: four rows would sit at -150, -50,
        // 50 and 150 from it.
        label->y += (double(i) - count * 0.5) * 100 + 50;
        grpOptions->add(label);
    }
    selectorLeft = make<Alphabet>(0, 0, ">", true, false);
    add(selectorLeft);
    selectorRight = make<Alphabet>(0, 0, "<", true, false);
    add(selectorRight);

    // Needs the labels and both selectors to exist, as it places the selectors on either side of
    // the lit label.
    changeSelection(0);
    // Covers changes made in a state that was switched to, which never pass through closeSubState.
    ClientPrefs::saveSettings();
    MusicBeatState::create();
}

void OptionsState::changeSelection(int change) {
    // Wraps at both ends, which needs at least one entry in options.
    curSelected = FlxMath::wrap(curSelected + change, 0, int(options.size()) - 1);

    for (size_t i = 0; i < grpOptions->members.size(); ++i) {
        Alphabet* label = grpOptions->members[i].get();
        if (!label) continue;
        label->targetY = double(int(i) - curSelected);
        label->alpha = 0.6;
        if (label->targetY == 0) {
            label->alpha = 1;
            selectorLeft->setPosition(label->x - 63, label->y);
            selectorRight->setPosition(label->x + label->width + 15, label->y);
        }
    }
    FlxG::sound.play(Paths::sound("scrollMenu"));
}

void OptionsState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    Controls* input = controls();
    if (!input) return;
    if (input->UI_UP_P()) changeSelection(-1);
    if (input->UI_DOWN_P()) changeSelection(1);
    if (input->BACK()) {
        FlxG::sound.play(Paths::sound("cancelMenu"));
        MusicBeatState::switchState(make<MainMenuState>());
    }
    if (input->ACCEPT()) openSelectedSubstate(options[size_t(curSelected)]);
}

void OptionsState::closeSubState() {
    MusicBeatState::closeSubState();
    ClientPrefs::saveSettings();
}

void OptionsState::openSelectedSubstate(const std::string& label) {
    // Labels are matched exactly, and one without a branch here does nothing when accepted.
    if (label == "Note Colors")
        openSubState(make<NotesSubState>());
    else if (label == "Controls")
        openSubState(make<ControlsSubState>());
    else if (label == "Adjust Delay and Combo")
        MusicBeatState::switchState(LoadingState::getNextState(make<NoteOffsetState>(), false));
    else if (label == "Graphics")
        openSubState(make<GraphicsSettingsSubState>());
    else if (label == "Visuals and UI")
        openSubState(make<VisualsUISubState>());
    else if (label == "Languages")
        openSubState(make<LanguageSubState>());
    else if (label == "Gameplay")
        openSubState(make<GameplaySettingsSubState>());
}
