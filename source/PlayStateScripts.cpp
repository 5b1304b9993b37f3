// Script calls, debug lines, and the play screen's note, event and overlay housekeeping.
#include "PlayState.h"

#include "core/FlxSubState.h"

// Answers 0 for any event, which differs from the stop value 1, so callers such as doDeathCheck
// and endSong carry on with their default action.
Dynamic PlayState::callOnLuas(const std::string&, const std::vector<Dynamic>&) {
    return Dynamic(0);
}

void PlayState::setOnLuas(const std::string&, const Dynamic&) {}

void PlayState::addTextToDebug(const std::string&) {}

void PlayState::removeLua(const Ref<ZardleLua>&) {}

bool PlayState::getControl(const std::string&) {
    return false;
}

void PlayState::startNextDialogue() {}

void PlayState::skipDialogue() {}

void PlayState::startAndEnd() {}

void PlayState::endReturn() {}

void PlayState::openSubState(Ref<FlxSubState> subState) {
    // The reference is handed on to the base class, so subState must not be used after this line.
    MusicBeatState::openSubState(std::move(subState));
}

void PlayState::closeSubState() {
    MusicBeatState::closeSubState();
}

void PlayState::onFocus() {
    MusicBeatState::onFocus();
}

void PlayState::onFocusLost() {
    MusicBeatState::onFocusLost();
}

void PlayState::checkEventNote() {}

void PlayState::KillNotes() {}

void PlayState::StrumPlayAnim(bool, int, double) {}

void PlayState::cancelMusicFadeTween() {}

// Zero means equal, so this comparison puts neither note before the other.
int PlayState::sortByShit(const Ref<Note>&, const Ref<Note>&) {
    return 0;
}

int PlayState::sortByTime(const EventNote&, const EventNote&) {
    return 0;
}

// The same test as isStop in the song-end code; both have to agree on the value 1.
bool PlayState::isFunctionStop(const Dynamic& result) {
    return result == Dynamic(1);
}
