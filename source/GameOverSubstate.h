#pragma once
// The overlay shown when the player dies: the death character, the death sound and the game-over
// music, a camera that drifts onto the character, and the choice between retrying the song (accept)
// and leaving to the menu (back).

#include "MusicBeatSubstate.h"
#include "core/FlxPoint.h"
#include "core/Ref.h"

#include <string>

class Boyfriend;
class FlxObject;

class GameOverSubstate : public MusicBeatSubstate {
public:
    // The overlay that is open, null when none is (scripts reach it while the player is dead).
    static GameOverSubstate* instance;
    // Names kept for scripts and precaching; the overlay itself builds "bfdeath" and plays its own
    // tracks.
    static std::string characterName;
    static std::string deathSoundName;
    static std::string loopSoundName;
    static std::string endSoundName;

    static constexpr const char* DEFAULT_CHARACTER_NAME = "bf";
    static constexpr const char* DEFAULT_DEATH_SOUND_NAME = "vlm_loss_sfx";
    static constexpr const char* DEFAULT_LOOP_SOUND_NAME = "gameOver";
    static constexpr const char* DEFAULT_END_SOUND_NAME = "gameOverEnd";

    // Restores the four name statics to their defaults; every new play screen calls it.
    static void resetVariables();

    std::string_view className() const override { return "GameOverSubstate"; }
};
