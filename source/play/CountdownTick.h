#pragma once
// What each of the five count-in ticks shows and plays (who dances on it: DanceRules). The play
// screen's timer runs a tick one beat apart; these rules decide the tick's content so the timer only
// performs it.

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
};
