// The end of a song, the death check and leaving the song.
#include "PlayState.h"

void PlayState::finishSong(bool) {}

void PlayState::endSong() {}

bool PlayState::doDeathCheck(bool) {
    return false;
}

void PlayState::victorysetup() {}

void PlayState::coinmanager() {}
