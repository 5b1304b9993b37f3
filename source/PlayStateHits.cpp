// Note hits and misses of both sides, and the judgement, score and pop-ups of a hit.
#include "PlayState.h"

void PlayState::goodNoteHit(const Ref<Note>&) {}

void PlayState::opponentNoteHit(const Ref<Note>&) {}

void PlayState::noteMiss(const Ref<Note>&) {}

void PlayState::popUpScore(const Ref<Note>&) {}

void PlayState::spawnNoteSplashOnNote(const Ref<Note>&) {}
