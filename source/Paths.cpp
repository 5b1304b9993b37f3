/*
 * Builds asset paths and answers whether they exist, with mod files able to take the place of the
 * game's own. Builders return paths relative to the content root, some with a "library:" prefix,
 * and diskPath adds the root only when the disk is touched. Every existence test, read and listing
 * passes through existsOnDisk, which applies the name and link checks. currentModDirectory and
 * currentLevel are shared state that steers the lookups, so the same key can resolve differently
 * after either changes.
 */
#include "Paths.h"

#include "NameChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

const std::string Paths::SOUND_EXT = "ogg";
const std::string Paths::VIDEO_EXT = "mp4";

std::string Paths::currentModDirectory;
std::string Paths::currentLevel;
// Names of the content folders that sit directly under mods/; getModDirectories leaves them out so
// they aren't listed as mods.
std::vector<std::string> Paths::ignoreModFolders = {
    "characters", "custom_events", "custom_notetypes", "data",  "songs", "music",   "sounds",      "shaders",
    "videos",     "images",        "stages",           "weeks", "fonts", "scripts", "achievements"};
std::vector<std::string> Paths::dumpExclusions = {
    "assets/music/freakyMenu.ogg", "assets/shared/music/breakfast.ogg", "assets/shared/music/tea-time.ogg"};
std::vector<std::string> Paths::localTrackedAssets;
std::string Paths::root;

namespace {
bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The mod folder in force, or empty when none is set or the name is refused.
std::string activeModFolder() {
    // The name is checked on each call because currentModDirectory is a public static that can be
    // set at any time.
    const std::string& dir = Paths::currentModDirectory;
    if (dir.empty()) return {};
    if (!NameChecker::check(dir, "mod folder")) return {};
    return dir;
}
} // namespace

// ---------------------------------------------------------------- disk access

std::string Paths::diskPath(const std::string& relative) {
    // With no root set, paths are taken relative to the working directory.
    if (root.empty()) return relative;
    return (fs::path(root) / relative).string();
}

bool Paths::existsOnDisk(const std::string& relative) {
    // The name is checked before the disk is asked, so a refused path never reaches the file
    // system.
    if (relative.empty() || !NameChecker::check(relative, "asset path")) return false;
    std::error_code ec;
    if (!fs::exists(diskPath(relative), ec)) return false;
    // A plain name can still lead elsewhere through a link, which the name check can't see; hence
    // this second test once the file is known to exist.
    if (!NameChecker::staysInside(root, relative)) {
        NameChecker::check(std::string("link:") + relative, "asset path leaving the content folder");
        return false;
    }
    return true;
}

bool Paths::isDirectoryOnDisk(const std::string& relative) {
    if (!existsOnDisk(relative)) return false;
    // The error_code overload reports a failure as false instead of throwing.
    std::error_code ec;
    return fs::is_directory(diskPath(relative), ec);
}

// An existing but empty file gives an empty string; nullopt means missing, refused, a directory or
// not openable.
std::optional<std::string> Paths::readTextOnDisk(const std::string& relative) {
    if (!existsOnDisk(relative)) return std::nullopt;
    std::error_code ec;
    if (fs::is_directory(diskPath(relative), ec)) return std::nullopt;
    // Binary mode keeps the bytes as they are, including '\r', so callers do their own trimming.
    std::ifstream in(diskPath(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Paths::listDirectory(const std::string& relative) {
    std::vector<std::string> names;
    if (!isDirectoryOnDisk(relative)) return names;
    std::error_code ec;
    // An error ends the walk, and the names gathered up to then are still returned.
    for (fs::directory_iterator it(diskPath(relative), ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // The order of a directory iterator is unspecified; sorting gives the same list on every
    // system.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Paths::assetFilePath(const std::string& id) {
    // "shared:assets/shared/music/a.ogg" becomes "assets/shared/music/a.ogg"; an id without a
    // colon is returned unchanged.
    auto colon = id.find(':');
    return colon == std::string::npos ? id : id.substr(colon + 1);
}

bool Paths::assetExists(const std::string& id) {
    std::string path = assetFilePath(id);
    // Directories don't count as assets.
    return existsOnDisk(path) && !isDirectoryOnDisk(path);
}

// ---------------------------------------------------------------- builders without mods

std::string Paths::getPreloadPath(const std::string& file) {
    return "assets/" + file;
}

std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
    return library + ":assets/" + library + "/" + file;
}

std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
    // These two names mean the top assets folder, which has neither a library prefix nor a folder
    // of its own.
    if (library == "preload" || library == "default") return getPreloadPath(file);
    return getLibraryPathForce(file, library);
}

// An explicit library is used without looking at the disk. Otherwise the level folder is tried,
// then shared, then the preload path, which is returned whether or not the file exists. Without a
// current level, shared isn't tried. The type doesn't affect the result.
std::string Paths::getPath(const std::string& file, const std::string& type,
                           const std::optional<std::string>& library) {
    if (library) return getLibraryPath(file, *library);
    if (!currentLevel.empty()) {
        if (currentLevel != "shared") {
            std::string levelPath = getLibraryPathForce(file, currentLevel);
            if (assetExists(levelPath)) return levelPath;
        }
        std::string sharedPath = getLibraryPathForce(file, "shared");
        if (assetExists(sharedPath)) return sharedPath;
    }
    return getPreloadPath(file);
}

std::string Paths::file(const std::string& file, const std::string& type,
                        const std::optional<std::string>& library) {
    return getPath(file, type, library);
}

std::string Paths::json(const std::string& key, const std::optional<std::string>& library) {
    return getPath("data/" + key + ".json", "TEXT", library);
}

std::string Paths::txt(const std::string& key, const std::optional<std::string>& library) {
    return getPath("data/" + key + ".txt", "TEXT", library);
}

std::string Paths::xml(const std::string& key, const std::optional<std::string>& library) {
    return getPath("data/" + key + ".xml", "TEXT", library);
}

std::string Paths::lua(const std::string& key, const std::optional<std::string>& library) {
    return getPath(key + ".lua", "TEXT", library);
}

std::string Paths::shaderFragment(const std::string& key, const std::optional<std::string>& library) {
    return getPath("shaders/" + key + ".frag", "TEXT", library);
}

std::string Paths::shaderVertex(const std::string& key, const std::optional<std::string>& library) {
    return getPath("shaders/" + key + ".vert", "TEXT", library);
}

// Lowers ASCII letters and turns spaces into dashes, so "Tea Time" becomes "tea-time"; other bytes
// stay as they are.
std::string Paths::formatToSongPath(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ') c = '-';
    }
    return out;
}

// ---------------------------------------------------------------- mod builders

std::string Paths::mods(const std::string& key) {
    return "mods/" + key;
}

// The active mod's file wins if it exists; otherwise the path under mods/ is returned untested, so
// callers must check it themselves.
std::string Paths::modFolders(const std::string& key) {
    std::string folder = activeModFolder();
    if (!folder.empty()) {
        std::string inFolder = "mods/" + folder + "/" + key;
        if (existsOnDisk(inFolder)) return inFolder;
    }
    return "mods/" + key;
}

std::string Paths::modsJson(const std::string& key) {
    return modFolders("data/" + key + ".json");
}
std::string Paths::modsTxt(const std::string& key) {
    // Looks under images/, unlike txt(), which looks under data/.
    return modFolders("images/" + key + ".txt");
}
std::string Paths::modsXml(const std::string& key) {
    return modFolders("images/" + key + ".xml");
}
std::string Paths::modsImages(const std::string& key) {
    return modFolders("images/" + key + ".png");
}
std::string Paths::modsFont(const std::string& key) {
    return modFolders("fonts/" + key);
}
std::string Paths::modsVideo(const std::string& key) {
    return modFolders("videos/" + key + "." + VIDEO_EXT);
}

std::string Paths::modsSounds(const std::string& path, const std::string& key) {
    return modFolders(path + "/" + key + "." + SOUND_EXT);
}

std::string Paths::modsShaderFragment(const std::string& key, const std::optional<std::string>&) {
    return modFolders("shaders/" + key + ".frag");
}

std::string Paths::modsShaderVertex(const std::string& key, const std::optional<std::string>&) {
    return modFolders("shaders/" + key + ".vert");
}

std::string Paths::modsAchievements(const std::string& key) {
    return modFolders("achievements/" + key + ".json");
}

// ---------------------------------------------------------------- mods-first lookups

std::string Paths::font(const std::string& key) {
    // The mod path may name no file, so it is tested before use; the fallback under assets/ is
    // returned untested.
    std::string modFile = modsFont(key);
    if (existsOnDisk(modFile)) return modFile;
    return "assets/fonts/" + key;
}

std::string Paths::video(const std::string& key) {
    std::string modFile = modsVideo(key);
    if (existsOnDisk(modFile)) return modFile;
    return "assets/videos/" + key + "." + VIDEO_EXT;
}

// True if the active mod, the common mods folder or the game's own assets hold the key. The
// unnamed parameters have no effect.
bool Paths::fileExists(const std::string& key, const std::string& type, bool,
                       const std::optional<std::string>&) {
    std::string folder = activeModFolder();
    if (!folder.empty() && existsOnDisk("mods/" + folder + "/" + key)) return true;
    if (existsOnDisk("mods/" + key)) return true;
    return assetExists(getPath(key, type));
}

// The first readable file wins, even an empty one. An empty result therefore can't tell an empty
// file from a missing one; use fileExists for that.
std::string Paths::getTextFromFile(const std::string& key, bool ignoreMods) {
    if (!ignoreMods) {
        if (auto text = readTextOnDisk(modFolders(key))) return *text;
    }
    if (auto text = readTextOnDisk(getPreloadPath(key))) return *text;
    // The library tests go through getPath, which knows the level and shared folders.
    if (auto text = readTextOnDisk(assetFilePath(getPath(key, "TEXT")))) return *text;
    return {};
}

// ---------------------------------------------------------------- state

void Paths::setCurrentLevel(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Stored in lower case because getPath compares it with "shared" and uses it as a folder name.
    currentLevel = lower;
}

std::vector<std::string> Paths::getModDirectories() {
    std::vector<std::string> list;
    if (!isDirectoryOnDisk("mods")) return list;
    for (const std::string& name : listDirectory("mods")) {
        // Loose files and the standard content folders are skipped; the names keep the sorted
        // order of listDirectory.
        if (isDirectoryOnDisk("mods/" + name) && !contains(ignoreModFolders, name) && !contains(list, name)) {
            list.push_back(name);
        }
    }
    return list;
}

void Paths::excludeAsset(const std::string& key) {
    // Adding a key twice leaves one entry. Keys are compared as exact text.
    if (!contains(dumpExclusions, key)) dumpExclusions.push_back(key);
}
