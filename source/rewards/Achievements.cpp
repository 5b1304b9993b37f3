/*
 * Holds the achievement table and the unlock state, both looked up by tag. loadAchievements fills
 * the map and the counter from the save, while unlockAchievement changes the map in memory only.
 * Table and map are searched independently, so a tag can be unlocked without having a row.
 */
#include "rewards/Achievements.h"

#include "content/Paths.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"
#include "sound/FlxSoundFrontEnd.h"

std::map<std::string, bool> Achievements::achievementsMap;
int Achievements::henchmenDeath = 0;

// A row's position picks its icon and its tag is the key in the save: inserting a row shifts the
// icons of the rows after it, and renaming a tag leaves earlier unlocks under the old one.
const std::vector<Achievements::Entry> Achievements::achievementsStuff = {
    {"Night Owl", "Play on a weekday night, between ten and four.", "weekday_night", true},
    {"She Calls Me Daddy Too", "Beat Week 1 on Hard with no Misses.", "week1_nomiss", false},
    {"No More Tricks", "Beat Week 2 on Hard with no Misses.", "week2_nomiss", false},
    {"Call Me The Hitman", "Beat Week 3 on Hard with no Misses.", "week3_nomiss", false},
    {"Lady Killer", "Beat Week 4 on Hard with no Misses.", "week4_nomiss", false},
    {"Missless Christmas", "Beat Week 5 on Hard with no Misses.", "week5_nomiss", false},
    {"Highscore!!", "Beat Week 6 on Hard with no Misses.", "week6_nomiss", false},
    {"You'll Pay For That...", "Beat Week 7 on Hard with no Misses.", "week7_nomiss", true},
    {"What a Zardle' Disaster!", "Complete a Song with a rating lower than 20%.", "ur_bad", false},
    {"Perfectionist", "Complete a Song with a rating of 100%.", "ur_good", false},
    {"Roadkill Enthusiast", "Watch the Henchmen die over 100 times.", "roadkill_enthusiast", false},
    {"Oversinging Much...?", "Hold down a note for 10 seconds.", "oversinging", false},
    {"Hyperactive", "Finish a Song without going Idle.", "hype", false},
    {"Just the Two of Us", "Finish a Song pressing only two keys.", "two_keys", false},
    {"Toaster Gamer", "Have you tried to run the game on a toaster?", "toastie", false},
    {"Debugger", "Beat the \"Test\" Stage from the Chart Editor.", "debugger", true},
};

int Achievements::getAchievementIndex(const std::string& tag) {
    for (size_t i = 0; i < achievementsStuff.size(); ++i)
        if (achievementsStuff[i].tag == tag) return static_cast<int>(i);
    return -1;
}

bool Achievements::isAchievementUnlocked(const std::string& tag) {
    // Uses find because [] would insert a locked entry for a missing tag.
    auto found = achievementsMap.find(tag);
    return found != achievementsMap.end() && found->second;
}

void Achievements::unlockAchievement(const std::string& tag) {
    achievementsMap[tag] = true;
    if (auto sound = Paths::sound("confirmMenu")) FlxG::sound.play(sound, 0.7);
}

void Achievements::loadAchievements() {
    const Dynamic& data = FlxG::save.data;
    if (!data.isObject()) return;
    // The map is cleared only when the save has one to replace it; otherwise the entries in memory
    // stay.
    if (const Dynamic* saved = data.find("achievementsMap"); saved && saved->isObject()) {
        achievementsMap.clear();
        for (const auto& [tag, unlocked] : *saved->objectPtr()) achievementsMap[tag] = unlocked.toBool();
    }
    // Merged after the map, so a tag in the older list ends up unlocked even where the map stores
    // false.
    if (const Dynamic* older = data.find("achievementsUnlocked"); older && older->isArray())
        for (size_t i = 0; i < older->size(); ++i) achievementsMap[(*older)[int(i)].toString()] = true;
    // Read only while the counter is 0, so loading again doesn't overwrite a running count: 12 in
    // memory stays 12.
    if (henchmenDeath == 0)
        if (const Dynamic* count = data.find("henchmenDeath"); count && !count->isNull())
            henchmenDeath = count->toInt();
}
