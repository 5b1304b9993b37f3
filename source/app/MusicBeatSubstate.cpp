/*
 * Turns the song position into a step and a beat on every update of an overlay, and calls beatHit
 * when the step has moved to a positive multiple of 4.
 */
#include "app/MusicBeatSubstate.h"

#include "controls/PlayerSettings.h"
#include "play/Conductor.h"

#include <cmath>

MusicBeatSubstate::MusicBeatSubstate() : FlxSubState() {}

Controls* MusicBeatSubstate::controls() const {
    return PlayerSettings::player1 ? PlayerSettings::player1->controls.get() : nullptr;
}

int MusicBeatSubstate::stepAtSongPosition() {
    TempoChange last;
    // The last match wins, so the map must be in time order.
    for (const TempoChange& change : Conductor::bpmChangeMap)
        if (Conductor::songPosition > change.songTime) last = change;
    return Conductor::stepCount(last.stepTime +
                                (Conductor::songPosition - last.songTime) / Conductor::stepCrochet);
}

void MusicBeatSubstate::updateCurStep() {
    curStep = stepAtSongPosition();
}

void MusicBeatSubstate::updateBeat() {
    // Floor, not integer division, which would put step -1 in beat 0 instead of -1.
    curBeat = static_cast<int>(std::floor(curStep / 4.0));
}

void MusicBeatSubstate::update(double elapsed) {
    int oldStep = curStep;
    updateCurStep();
    updateBeat();
    if (oldStep != curStep && curStep > 0 && curStep % 4 == 0) beatHit();
    FlxSubState::update(elapsed);
}
