#pragma once
// Local achievements: the fixed table, the map of unlocked tags and the one counter an achievement
// depends on. The preferences save writes the map and the counter; the toast and the menu icon read
// the table. Separate from the online trophies.

#include <map>
#include <string>
#include <vector>

class Achievements {
public:
    struct Entry {
        std::string name;
        std::string description;
        std::string tag;
        // Marks a hidden achievement (nothing reads it yet).
        bool hidden = false;
    };
    // The table, in icon order: row i is cell i of the "achievementgrid" sheet.
    static const std::vector<Entry> achievementsStuff;

    // Unlocked achievements by tag; saved under "achievementsMap". A missing tag is locked.
    static std::map<std::string, bool> achievementsMap;
    // How many henchmen the player has watched fall; saved under "henchmenDeath".
    static int henchmenDeath;

    // The first row whose tag is `tag`, else -1.
    static int getAchievementIndex(const std::string& tag);
    static bool isAchievementUnlocked(const std::string& tag);
    // Marks `tag` unlocked (any tag) with the confirm sound; the next settings save keeps it.
    static void unlockAchievement(const std::string& tag);
    // Reads the map, the older list of unlocked tags and the counter from the main save.
    static void loadAchievements();
};
