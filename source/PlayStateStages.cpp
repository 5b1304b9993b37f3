// Stages built by the play screen and the stock stages' routines.
#include "PlayState.h"

void PlayState::resetFastCar() {}

void PlayState::fastCarDrive() {}

void PlayState::trainStart() {}

void PlayState::lightningStrikeShit() {}
