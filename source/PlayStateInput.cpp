// The player's keys: presses judged when they happen, held keys every frame.
#include "PlayState.h"

void PlayState::keyShit() {}
