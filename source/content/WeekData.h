#pragma once
// Week files ("weeks/<name>.json"): one loaded week, and the registry of all weeks loaded from the
// stock list and every enabled mod folder. The mod list ("modsList.txt", "folder|1" or "folder|0"
// per line) decides which mod folders take part and which one is active at start.

#include "util/Dynamic.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WeekData {
public:
    // A week from its file's record (a WeekDescriptor). Absent Bool keys are false; other absent keys
    // stay null.
    WeekData(const Dynamic& weekFile, const std::string& fileName);

    // [song name, icon name, [r, g, b]] per song.
    Dynamic songs;
    Dynamic weekCharacters;
    std::optional<std::string> weekBackground;
    std::optional<std::string> weekBefore;
    std::optional<std::string> storyName;
    std::optional<std::string> weekName;
    Dynamic freeplayColor;
    bool startUnlocked = false;
    bool hiddenUntilUnlocked = false;
    bool hideStoryMode = false;
    bool hideFreeplay = false;
    std::optional<std::string> difficulties;
    // The mod folder the file came from; empty for mods/ itself and for assets/.
    std::string folder;
    std::string fileName;

    static std::vector<std::string> weeksList;
    static std::map<std::string, std::shared_ptr<WeekData>> weeksLoaded;

    // A new week record with the week editor's defaults.
    static Dynamic createWeekFile();
    // Rebuilds the registry. The stock pass filters by isStoryMode (null as false); the per-folder
    // pass filters by PlayState.isStoryMode, which the menus set to the same value first.
    static void reloadWeekFiles(std::optional<bool> isStoryMode = std::nullopt);
    // The parsed week record, or null when the file is missing or empty; an invalid or non-object
    // file also gives null, traced.
    static Dynamic getWeekFile(const std::string& path);
    // The name at PlayState.storyWeek in weeksList; null when outside the list.
    static std::optional<std::string> getWeekFileName();
    static std::shared_ptr<WeekData> getCurrentWeek();
    static void setDirectoryFromWeek(const WeekData* data = nullptr);
    // Makes the first mod folder marked "1" in the mod list the active one (none when there is none).
    static void loadTheFirstEnabledMod();

private:
    static void addWeek(const std::string& weekToCheck, const std::string& path, const std::string& directory,
                        int i, int originalLength);
};
