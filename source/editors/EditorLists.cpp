/*
 * Collects the names an editor can offer, from text lists and from files found in the mod and
 * asset folders. contentFolders fixes the search order and folderFiles walks it with a set of
 * known names, so the first place that has a name wins. The public lists differ in what they seed
 * that set with, which names they skip and whether the asset folders are searched.
 */
#include "editors/EditorLists.h"

#include "content/CoolUtil.h"
#include "content/Paths.h"

#include "util/Std.h"
#include "util/Trace.h"

namespace {

// The text file's lines; none when it is missing (or its name is refused).
std::vector<std::string> listFile(const std::string& key) {
    return CoolUtil::coolTextFile(Paths::assetFilePath(Paths::getPath("data/" + key + ".txt", "TEXT")));
}

// The mods' folder of `kind`, then the active mod's (the same place when no mod is active), then
// the assets' when asked.
std::vector<std::string> contentFolders(const std::string& kind, bool withAssets) {
    // The order matters, since an earlier folder hides the same name in a later one. The closing
    // slash matters too, because folderFiles joins folder and file name directly.
    std::vector<std::string> folders = {Paths::mods(kind + "/"),
                                        Paths::mods(Paths::currentModDirectory + "/" + kind + "/")};
    if (withAssets) folders.push_back(Paths::getPreloadPath(kind + "/"));
    return folders;
}

} // namespace

// known works both ways: names already in it are left out, and names found here are added, so
// duplicates across folders or across calls with the same set appear once. Folders that do not
// exist are passed over.
std::vector<EditorLists::ListedFile>
EditorLists::folderFiles(const std::vector<std::string>& folders, const std::string& extension,
                         std::set<std::string>& known, const std::function<bool(const std::string&)>& skip) {
    std::vector<ListedFile> found;
    for (const std::string& folder : folders) {
        if (!Paths::isDirectoryOnDisk(folder)) continue;
        for (const std::string& file : Paths::listFiles(folder)) {
            if (!StringTools::endsWith(file, extension)) continue;
            // Strips the extension: "bf.json" with ".json" gives "bf".
            std::string name = file.substr(0, file.size() - extension.size());
            // A skipped name is not added to known.
            if ((skip && skip(name)) || known.count(name)) continue;
            known.insert(name);
            found.push_back({std::move(name), folder + file});
        }
    }
    return found;
}

std::vector<std::string> EditorLists::characterList() {
    std::vector<std::string> list = listFile("characterList");
    // Seeding the set with the listed names keeps a file from repeating one of them. The "-dead"
    // filter applies to files alone, so such a name still appears if the text list has it.
    std::set<std::string> known(list.begin(), list.end());
    const auto isDeath = [](const std::string& name) { return StringTools::endsWith(name, "-dead"); };
    for (ListedFile& file : folderFiles(contentFolders("characters", true), ".json", known, isDeath))
        list.push_back(std::move(file.name));
    return list;
}

std::vector<std::string> EditorLists::stageList() {
    std::vector<std::string> list;
    std::set<std::string> known;
    // insert reports whether the name was new, so a line repeated in the text file is kept once,
    // at its first place.
    for (const std::string& line : listFile("stageList"))
        if (known.insert(line).second) list.push_back(line);
    for (ListedFile& file : folderFiles(contentFolders("stages", true), ".json", known))
        list.push_back(std::move(file.name));
    // Gives callers at least one entry even when neither the text list nor the folders supply a
    // name.
    if (list.empty()) list.push_back("stage");
    return list;
}

std::vector<std::pair<std::string, std::string>> EditorLists::customEvents() {
    std::set<std::string> known;
    const auto isReadme = [](const std::string& name) { return name == "readme"; };
    std::vector<std::pair<std::string, std::string>> events;
    for (ListedFile& file : folderFiles(contentFolders("custom_events", false), ".txt", known, isReadme)) {
        // The path is the one of the folder that won, so the description belongs to the same file
        // as the name.
        std::optional<std::string> text = Paths::readTextOnDisk(file.path);
        // An unreadable description costs the description, not the event.
        if (!text) trace("Could not read the event description " + file.path);
        events.emplace_back(std::move(file.name), text.value_or(""));
    }
    return events;
}

// Uses the caller's set, so note types the caller already has are not returned again, and the new
// ones are in the set afterwards.
std::vector<std::string> EditorLists::customNoteTypes(std::set<std::string>& known) {
    std::vector<std::string> names;
    for (ListedFile& file : folderFiles(contentFolders("custom_notetypes", false), ".lua", known))
        names.push_back(std::move(file.name));
    return names;
}
