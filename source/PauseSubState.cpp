/*
 * Passes updating and teardown straight to MusicBeatSubstate, so the base class decides what both
 * do. songName is static, starts empty and is shared by all instances.
 */
#include "PauseSubState.h"

#include "Alphabet.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "sound/FlxSound.h"

std::string PauseSubState::songName;

// Neither coordinate is used.
PauseSubState::PauseSubState(double, double) : MusicBeatSubstate() {}

void PauseSubState::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
}

void PauseSubState::destroy() {
    MusicBeatSubstate::destroy();
}

void PauseSubState::changeSelection(int) {}
void PauseSubState::regenMenu() {}
void PauseSubState::updateSkipTextStuff() {}
void PauseSubState::updateSkipTimeText() {}
void PauseSubState::restartSong(bool) {}
