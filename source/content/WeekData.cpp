/*
 * Builds the registry of playable weeks from JSON files in the two base directories and the mod
 * folders, and picks the active mod directory. reloadWeekFiles gathers an ordered directory list,
 * then fills weeksList and weeksLoaded in two passes, the second through addWeek. A name is
 * registered once, so earlier directories take precedence. The current-week lookups index
 * weeksList with PlayState::storyWeek, so they need a reload first and give nothing before it.
 */
#include "content/WeekData.h"

#include "content/ContentRecord.h"
#include "content/CoolUtil.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "play/PlayState.h"

#include <algorithm>

// Holds names in load order, and a position in it is what PlayState::storyWeek means. The loading
// code adds a name here and to weeksLoaded together, so the two stay in step.
std::vector<std::string> WeekData::weeksList;
std::map<std::string, std::shared_ptr<WeekData>> WeekData::weeksLoaded;

namespace {
const char* MOD_LIST = "modsList.txt";

// An absent key and an explicit null both become nullopt. A value of another type is kept as its
// text.
std::optional<std::string> optString(const Dynamic& record, const char* key) {
    const Dynamic& value = record[key];
    if (value.isNull()) return std::nullopt;
    return value.toString();
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps empty parts and returns at least one, so parts[0] exists even for an empty line. "M|0"
// gives "M" and "0"; "M" alone gives one part, so callers check the size before reading parts[1].
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// "mods/M/" -> "M" for a mod folder directory.
std::string folderOf(const std::string& directory) {
    // Cuts the 5 characters of "mods/" and the final slash, 6 in total. It only suits mod folder
    // entries: "assets/" would give "s", which is why callers test the directory's index first.
    return directory.substr(5, directory.size() - 6);
}

bool passesFilter(const WeekData& week, bool storyMode) {
    return storyMode ? !week.hideStoryMode : !week.hideFreeplay;
}
} // namespace

WeekData::WeekData(const Dynamic& weekFile, const std::string& fileName)
    : songs(weekFile["songs"]), weekCharacters(weekFile["weekCharacters"]),
      weekBackground(optString(weekFile, "weekBackground")), weekBefore(optString(weekFile, "weekBefore")),
      storyName(optString(weekFile, "storyName")), weekName(optString(weekFile, "weekName")),
      freeplayColor(weekFile["freeplayColor"]), startUnlocked(weekFile["startUnlocked"].asBool(false)),
      hiddenUntilUnlocked(weekFile["hiddenUntilUnlocked"].asBool(false)),
      hideStoryMode(weekFile["hideStoryMode"].asBool(false)),
      hideFreeplay(weekFile["hideFreeplay"].asBool(false)), difficulties(optString(weekFile, "difficulties")),
      fileName(fileName) {}

// Builds a new record on each call, with every key the constructor reads. Each song row has the
// three-part layout described for WeekData::songs.
Dynamic WeekData::createWeekFile() {
    auto song = [](const char* name) {
        return Dynamic::array({name, "dad", Dynamic::array({146, 113, 253})});
    };
    return Dynamic::object({
        {"songs", Dynamic::array({song("Song 1"), song("Song 2"), song("Song 3")})},
        {"weekCharacters", Dynamic::array({"dad", "bf", "gf"})},
        {"weekBackground", "stage"},
        {"weekBefore", "tutorial"},
        {"storyName", "Your New Week"},
        {"weekName", "Custom Week"},
        {"freeplayColor", Dynamic::array({146, 113, 253})},
        {"startUnlocked", true},
        {"hiddenUntilUnlocked", false},
        {"hideStoryMode", false},
        {"hideFreeplay", false},
        {"difficulties", ""},
    });
}

Dynamic WeekData::getWeekFile(const std::string& path) {
    std::optional<std::string> text = Paths::readTextOnDisk(path);
    if (!text || text->empty()) return Dynamic();
    return ContentRecord::parse(*text, path, "week");
}

void WeekData::reloadWeekFiles(std::optional<bool> isStoryMode) {
    const bool storyMode = isStoryMode.value_or(false);
    // Both containers are emptied together. Positions in the old list may name another week after
    // the reload, while a week still held through a shared_ptr stays alive.
    weeksList.clear();
    weeksLoaded.clear();

    // The order is the precedence: a week in mods/ hides one of the same name in assets/, and both
    // come before the mod folders. With originalLength at 2, an index of 2 or more means a mod
    // folder.
    std::vector<std::string> directories = {"mods/", "assets/"};
    const int originalLength = static_cast<int>(directories.size());

    std::vector<std::string> disabledMods;
    if (Paths::existsOnDisk(MOD_LIST)) {
        for (const std::string& line : CoolUtil::coolTextFile(MOD_LIST)) {
            std::vector<std::string> parts = split(line, '|');
            const std::string& name = parts[0];
            // Only an explicit "0" disables a folder here. A line without a flag, such as "M",
            // still takes part.
            if (parts.size() > 1 && parts[1] == "0") {
                disabledMods.push_back(name);
                continue;
            }
            if (name.empty() || !NameChecker::check(name, "mod folder")) continue;
            std::string path = "mods/" + name;
            // The duplicate test keeps a folder at its first position and stops it from being
            // scanned twice.
            if (Paths::isDirectoryOnDisk(path) && !contains(Paths::ignoreModFolders, name) &&
                !contains(disabledMods, name) && !contains(directories, path + "/")) {
                directories.push_back(path + "/");
            }
        }
    }
    // Folders the list doesn't mention are appended after the listed ones, so the list's order
    // decides precedence among mods.
    for (const std::string& folder : Paths::getModDirectories()) {
        std::string path = "mods/" + folder + "/";
        if (!contains(disabledMods, folder) && !contains(directories, path)) directories.push_back(path);
    }

    // First pass: the stock week list, looked up in every directory; the first directory that gives
    // a week of that name (and passes the filter) wins.
    for (const std::string& name : CoolUtil::coolTextFile("assets/weeks/weekList.txt")) {
        if (!NameChecker::check(name, "week name")) continue;
        for (size_t j = 0; j < directories.size(); ++j) {
            // Once the name is loaded, this skips the remaining directories, and it also covers a
            // name that the list repeats.
            if (weeksLoaded.count(name)) continue;
            Dynamic weekFile = getWeekFile(directories[j] + "weeks/" + name + ".json");
            if (weekFile.isNull()) continue;
            auto week = std::make_shared<WeekData>(weekFile, name);
            if (static_cast<int>(j) >= originalLength) week->folder = folderOf(directories[j]);
            // A week the filter rejects is not registered, so a later directory can still supply
            // one under the same name.
            if (passesFilter(*week, storyMode)) {
                weeksLoaded[name] = week;
                weeksList.push_back(name);
            }
        }
    }

    // Second pass: each directory's own weeks, its weekList.txt order first.
    for (size_t i = 0; i < directories.size(); ++i) {
        const std::string weeksFolder = directories[i] + "weeks/";
        if (!Paths::existsOnDisk(weeksFolder)) continue;
        for (const std::string& name : CoolUtil::coolTextFile(weeksFolder + "weekList.txt")) {
            if (!NameChecker::check(name, "week name")) continue;
            std::string path = weeksFolder + name + ".json";
            if (Paths::existsOnDisk(path))
                addWeek(name, path, directories[i], static_cast<int>(i), originalLength);
        }
        // Picks up week files that weekList.txt leaves out. Those just added from the list come
        // round again here and are dropped by addWeek.
        for (const std::string& file : Paths::listDirectory(weeksFolder)) {
            std::string path = weeksFolder + file;
            // The size test requires a name before the extension, so a file called ".json" is
            // passed over. "week1.json" has 10 characters and gives "week1".
            if (file.size() > 5 && file.ends_with(".json") && !Paths::isDirectoryOnDisk(path)) {
                addWeek(file.substr(0, file.size() - 5), path, directories[i], static_cast<int>(i),
                        originalLength);
            }
        }
    }
}

// The loaded check comes before the file is read, so a name taken by the stock pass or an earlier
// directory costs no parsing and keeps its first week.
void WeekData::addWeek(const std::string& weekToCheck, const std::string& path, const std::string& directory,
                       int i, int originalLength) {
    if (weeksLoaded.count(weekToCheck)) return;
    Dynamic weekFile = getWeekFile(path);
    if (weekFile.isNull()) return;
    auto week = std::make_shared<WeekData>(weekFile, weekToCheck);
    if (i >= originalLength) week->folder = folderOf(directory);
    if (passesFilter(*week, PlayState::isStoryMode)) {
        weeksLoaded[weekToCheck] = week;
        weeksList.push_back(weekToCheck);
    }
}

std::optional<std::string> WeekData::getWeekFileName() {
    int index = PlayState::storyWeek;
    // The cast keeps the comparison signed. With three weeks loaded, indexes 0 to 2 pass; with
    // none loaded, no index does.
    if (index < 0 || index >= static_cast<int>(weeksList.size())) return std::nullopt;
    return weeksList[index];
}

std::shared_ptr<WeekData> WeekData::getCurrentWeek() {
    auto name = getWeekFileName();
    if (!name) return nullptr;
    // Uses find because operator[] would insert a null week for an unknown name.
    auto found = weeksLoaded.find(*name);
    return found == weeksLoaded.end() ? nullptr : found->second;
}

// A null week, the default argument, or a week without a mod folder clears the active directory,
// so calling this without arguments resets it.
void WeekData::setDirectoryFromWeek(const WeekData* data) {
    Paths::currentModDirectory = (data && !data->folder.empty()) ? data->folder : "";
}

void WeekData::loadTheFirstEnabledMod() {
    // Cleared before anything else, so a missing list or one without an enabled mod leaves no
    // earlier choice active.
    Paths::currentModDirectory = "";
    if (!Paths::existsOnDisk(MOD_LIST)) return;
    for (const std::string& line : CoolUtil::listFromString(Paths::readTextOnDisk(MOD_LIST).value_or(""))) {
        // Unlike reloadWeekFiles, this needs an explicit "1", so a line without a flag is never
        // chosen as the active mod.
        std::vector<std::string> parts = split(line, '|');
        // A refused folder name counts as a mod that is not there.
        if (parts.size() >= 2 && parts[1] == "1" && NameChecker::check(parts[0], "mod folder")) {
            Paths::currentModDirectory = parts[0];
            return;
        }
    }
}
