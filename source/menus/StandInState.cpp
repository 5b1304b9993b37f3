/*
 * Shows a centred notice built from the name it was given and waits for BACK.
 */
#include "menus/StandInState.h"

#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/MainMenuState.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Trace.h"

StandInState::StandInState(std::string screenName) : name(std::move(screenName)) {}

void StandInState::create() {
    MusicBeatState::create();
    trace(name + " is not built yet");
    label = make<FlxText>(0, 0, FlxG::width, name + "\n\nnot built yet\n\nPress ESCAPE to go back", 32);
    label->setAlignment(FlxTextAlign::CENTER);
    label->screenCenter(FlxAxes::Y);
    add(label);
}

void StandInState::update(double elapsed) {
    // The leaving flag latches on the first BACK, so later frames neither replay the sound nor ask
    // for a second switch while this screen still updates.
    if (!leaving && controls() && controls()->BACK()) {
        leaving = true;
        FlxG::sound.play(Paths::sound("cancelMenu"));
        MusicBeatState::switchState(make<MainMenuState>());
    }
    MusicBeatState::update(elapsed);
}
