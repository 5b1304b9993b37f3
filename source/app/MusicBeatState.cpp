/*
 * Gives screens a beat clock and the wipes between them. Each update derives the step from the
 * song position and the tempo map, then the beat from the step, and reports changes through
 * stepHit() and beatHit(). switchState() opens the outgoing wipe and leaves the real change to its
 * finish callback; the new screen's create() opens the incoming one.
 */
#include "app/MusicBeatState.h"

#include "app/CustomFadeTransition.h"
#include "content/ClientPrefs.h"
#include "controls/PlayerSettings.h"
#include "play/Conductor.h"
#include "video/FlxVideo.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"

#include <cmath>

MusicBeatState::MusicBeatState(std::shared_ptr<TransitionData> transIn,
                               std::shared_ptr<TransitionData> transOut)
    : FlxUIState(std::move(transIn), std::move(transOut)) {}

Controls* MusicBeatState::controls() const {
    return PlayerSettings::player1 ? PlayerSettings::player1->controls.get() : nullptr;
}

void MusicBeatState::create() {
    // Read before the base create() runs, so the decision does not depend on what that call does
    // to the flag. The flag is cleared at the end and so covers one screen.
    bool skip = FlxTransitionableState::skipNextTransOut;
    FlxUIState::create();
    if (!skip) openSubState(make<CustomFadeTransition>(0.7, true));
    FlxTransitionableState::skipNextTransOut = false;
}

// Counts on from the latest matching tempo change. With a change at step 64 and 8000 ms, a step
// length of 125 ms, no offset and a position of 9000 ms, it passes 64 + 1000 / 125 = 72 to
// stepCount. A positive note offset makes steps arrive later.
int MusicBeatState::stepAtSongPosition() {
    TempoChange last;
    // No early exit: the last matching entry in list order wins, as the charts expect.
    for (const TempoChange& change : Conductor::bpmChangeMap)
        if (Conductor::songPosition >= change.songTime) last = change;
    // In doubles: an absurd tempo (a tiny step length) gives far-off steps, never an overflow.
    return Conductor::stepCount(last.stepTime +
                                (Conductor::songPosition - ClientPrefs::noteOffset - last.songTime) /
                                    Conductor::stepCrochet);
}

void MusicBeatState::updateCurStep() {
    curStep = stepAtSongPosition();
}

void MusicBeatState::updateBeat() {
    // The floor matters before the song starts: step -1 belongs to beat -1, where integer division
    // would give 0.
    curBeat = static_cast<int>(std::floor(curStep / 4.0));
}

void MusicBeatState::update(double elapsed) {
    int oldStep = curStep;
    updateCurStep();
    updateBeat();
    // At most one call per update, however far the step moved; step 0 and negative steps make
    // none.
    if (oldStep != curStep && curStep > 0) stepHit();
    if (FlxG::save.data.isObject()) FlxG::save.data.set("fullscreen", FlxG::fullscreen);
    FlxUIState::update(elapsed);
}

void MusicBeatState::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatState::onFocusLost() {
    FlxVideo::onFocusLost();
    FlxUIState::onFocusLost();
}

void MusicBeatState::onFocus() {
    FlxVideo::onFocus();
    FlxUIState::onFocus();
}

void MusicBeatState::switchState(Ref<FlxState> nextState) {
    if (FlxTransitionableState::skipNextTransIn) {
        FlxTransitionableState::skipNextTransIn = false;
        // Switching to the running screen itself is a restart: it needs a fresh instance.
        if (nextState.get() == FlxG::state())
            FlxG::resetState();
        else
            FlxG::switchState(std::move(nextState));
        return;
    }
    FlxState* current = FlxG::state();
    if (!current) {
        FlxG::switchState(std::move(nextState));
        return;
    }
    current->openSubState(make<CustomFadeTransition>(0.6, false));
    // A restart stores no screen, only the request; otherwise the callback owns the next screen
    // until the wipe has ended.
    if (nextState.get() == current)
        CustomFadeTransition::finishCallback = [] { FlxG::resetState(); };
    else
        CustomFadeTransition::finishCallback = [next = std::move(nextState)] { FlxG::switchState(next); };
}

void MusicBeatState::resetState() {
    // Passing the running screen itself makes switchState take its restart branch, wipe included.
    if (FlxState* current = FlxG::state())
        switchState(std::static_pointer_cast<FlxState>(current->shared_from_this()));
}

MusicBeatState* MusicBeatState::getState() {
    return dynamic_cast<MusicBeatState*>(FlxG::state());
}
