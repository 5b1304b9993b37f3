#pragma once
// What each of the five count-in ticks shows, plays and who dances on it. The play screen's timer
// runs a tick one beat apart; these rules decide the tick's content so the timer only performs it.

#include <optional>
#include <string>

class CountdownTick {
public:
    static constexpr int TICKS = 5;
    static constexpr double SOUND_VOLUME = 0.6;

    // The sound key of a tick ("intro3" + suffix on tick 0 … "introGo" + suffix on tick 3); none
    // from tick 4 on.
    static std::optional<std::string> soundKey(int tick, const std::string& suffix);
    // The image key of ticks 1 to 3 ("ready", "set", "go", or the pixel skin's); none otherwise.
    static std::optional<std::string> imageKey(int tick, bool pixelStage);
    // Whether the images are smoothed: the preference on the default skin, never on the pixel skin.
    static bool antialiasing(bool pixelStage, bool preference);
    // Whether a character dancing every `interval` ticks dances with `loopsLeft` loops still to run.
    // An interval below 1 (a script can set one) skips the dance instead of dividing by zero.
    static bool dancesOn(int loopsLeft, int interval);
    // Whether a character in animation `animName` may be made to dance: not stunned, an animation
    // is playing and it is not a sing animation.
    static bool mayDance(const std::string& animName, bool stunned);
};
