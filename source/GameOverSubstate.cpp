/*
 * Gives the overlay's four script-visible names their starting values and puts them back on
 * request. Both places read the same DEFAULT constants, so changing a default takes one edit.
 */
#include "GameOverSubstate.h"

GameOverSubstate* GameOverSubstate::instance = nullptr;
std::string GameOverSubstate::characterName = DEFAULT_CHARACTER_NAME;
std::string GameOverSubstate::deathSoundName = DEFAULT_DEATH_SOUND_NAME;
std::string GameOverSubstate::loopSoundName = DEFAULT_LOOP_SOUND_NAME;
std::string GameOverSubstate::endSoundName = DEFAULT_END_SOUND_NAME;

void GameOverSubstate::resetVariables() {
    characterName = DEFAULT_CHARACTER_NAME;
    deathSoundName = DEFAULT_DEATH_SOUND_NAME;
    loopSoundName = DEFAULT_LOOP_SOUND_NAME;
    endSoundName = DEFAULT_END_SOUND_NAME;
}
