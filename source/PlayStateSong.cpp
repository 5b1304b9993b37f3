// The song itself: notes from the chart, the start and countdown, the clock and the frame update.
#include "PlayState.h"

void PlayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
}

void PlayState::generateSong(const std::string&) {}

void PlayState::startCountdown() {}

void PlayState::startSong() {}

void PlayState::resyncVocals() {}
