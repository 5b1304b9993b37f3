#pragma once
// When the characters dance, on the song's beats and on the count-in's ticks alike.

#include <string>

class DanceRules {
public:
    // Whether a character dancing every `interval` beats dances on beat (or tick) `count`. An
    // interval below 1 (a script may set one) skips the dance instead of dividing by zero.
    static bool dancesOn(long long count, long long interval);
    // Whether a character in animation `animName` may be made to dance: not stunned, an animation
    // is playing and it is not a sing animation.
    static bool mayDance(const std::string& animName, bool stunned);
};
