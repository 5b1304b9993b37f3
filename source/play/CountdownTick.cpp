/*
 * Maps a count-in tick to its sound key, image key and smoothing through fixed tables, without
 * keeping any state.
 */
#include "play/CountdownTick.h"

std::optional<std::string> CountdownTick::soundKey(int tick, const std::string& suffix) {
    static const char* const SOUNDS[] = {"intro3", "intro2", "intro1", "introGo"};
    // Keeps the index inside the four sounds.
    if (tick < 0 || tick > 3) return std::nullopt;
    return std::string(SOUNDS[tick]) + suffix;
}

std::optional<std::string> CountdownTick::imageKey(int tick, bool pixelStage) {
    static const char* const DEFAULT_SKIN[] = {"ready", "set", "go"};
    static const char* const PIXEL_SKIN[] = {"pixelUI/ready-pixel", "pixelUI/set-pixel",
                                             "pixelUI/date-pixel"};
    // Images start one tick later than sounds, hence the minus one: tick 2 on a pixel stage reads
    // index 1, "pixelUI/set-pixel".
    if (tick < 1 || tick > 3) return std::nullopt;
    return std::string(pixelStage ? PIXEL_SKIN[tick - 1] : DEFAULT_SKIN[tick - 1]);
}

bool CountdownTick::antialiasing(bool pixelStage, bool preference) {
    return !pixelStage && preference;
}
