#pragma once
// Local achievements. Only the statics that the preferences save live here so far; the rewards
// screens fill in the class.

#include <map>
#include <string>

class Achievements {
public:
    // Unlocked achievements by tag; saved under "achievementsMap".
    static std::map<std::string, bool> achievementsMap;
    // Saved under "henchmenDeath".
    static int henchmenDeath;
};
