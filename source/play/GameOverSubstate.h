#pragma once
// The overlay shown when the player dies: the death character, the death sound and the game-over
// music, a camera that drifts onto the character, and the choice between retrying the song (accept)
// and leaving to the menu (back).

#include "app/MusicBeatSubstate.h"

#include "core/FlxPoint.h"
#include "core/Ref.h"

#include <string>

class Boyfriend;
class FlxObject;
class FlxTimer;

class GameOverSubstate : public MusicBeatSubstate {
public:
    // x, y: where the death character stands; the camera position is accepted and not used.
    GameOverSubstate(double x, double y, double camX = 0, double camY = 0);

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

    // The character the overlay builds, whatever characterName says.
    static constexpr const char* DEATH_CHARACTER = "bfdeath";
    // The camera locks on once "firstDeath" reaches this frame.
    static constexpr int CAMERA_LOCK_FRAME = 12;
    // Seconds of the first part of the music before its loop takes over.
    static constexpr double MUSIC_LOOP_DELAY = 13;
    // Seconds between the retry and the start of the fade, and the fade's length.
    static constexpr double RETRY_FADE_DELAY = 0.7;
    static constexpr double RETRY_FADE_SECONDS = 2;

    // Restores the four name statics to their defaults; every new play screen calls it.
    static void resetVariables();

    Ref<Boyfriend> boyfriend;
    // The character's graphic midpoint: where the camera drifts to.
    FlxPoint camFollow;
    // What the camera follows once it locks on; moved toward camFollow each frame.
    Ref<FlxObject> camFollowPos;
    bool updateCamera = false;
    std::string stageSuffix;
    bool isFollowingAlready = false;
    bool isEnding = false;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void beatHit() override {}
    // Starts the game-over music: its first part, then its loop. The volume is not used.
    void coolStartDeath(double volume = 1);
    // The retry: the confirm pose and jingle, then a fade to black and a fresh play screen. Once.
    void endBullshit();

    std::string_view className() const override { return "GameOverSubstate"; }

private:
    void leaveToMenu();
    Ref<FlxTimer> musicLoopTimer, retryTimer;
};
