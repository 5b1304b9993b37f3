/*
 * Resolves asset keys to paths, trying the active mod folder, then mods/, then the built-in
 * folders, and loads images and sounds from the result. Paths stay relative to the content root
 * until diskPath joins them to it, and the readers, listings and loaders go through existsOnDisk
 * first. Loaded assets are held in two tracking maps, while localTrackedAssets lists the keys
 * asked for since the last clearStoredMemory. Both clean-up functions read that list to decide
 * what to keep; clearStoredMemory then empties it, so what is requested afterwards counts as in
 * use for the next clean-up.
 */
#include "content/Paths.h"

#include "content/NameChecker.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "util/FlxRandom.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

const std::string Paths::SOUND_EXT = "ogg";
const std::string Paths::VIDEO_EXT = "mp4";

std::string Paths::currentModDirectory;
std::string Paths::currentLevel;
// Content folders that may sit directly in mods/. getModDirectories leaves them out, so that
// mods/songs is not listed as a mod called "songs".
std::vector<std::string> Paths::ignoreModFolders = {
    "characters", "custom_events", "custom_notetypes", "data",  "songs", "music",   "sounds",      "shaders",
    "videos",     "images",        "stages",           "weeks", "fonts", "scripts", "achievements"};
// Entries are compared whole with tracking keys. Sounds are tracked by path without a library
// prefix, as written here, but an image found in a library keeps its prefix, so its entry would
// have to read "shared:assets/shared/images/...".
std::vector<std::string> Paths::dumpExclusions = {
    "assets/music/freakyMenu.ogg", "assets/shared/music/breakfast.ogg", "assets/shared/music/tea-time.ogg"};
// May hold the same key many times, since each request adds one; it is only searched for
// membership and cleared as a whole.
std::vector<std::string> Paths::localTrackedAssets;
std::map<std::string, Ref<FlxGraphic>> Paths::currentTrackedAssets;
std::map<std::string, Ref<Sound>> Paths::currentTrackedSounds;
std::string Paths::root;

namespace {
bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The mod folder in force, or empty when none is set or the name is refused.
std::string activeModFolder() {
    const std::string& dir = Paths::currentModDirectory;
    if (dir.empty()) return {};
    // A refused folder name acts as if no mod were set, so lookups go on with mods/ itself.
    if (!NameChecker::check(dir, "mod folder")) return {};
    return dir;
}
} // namespace

// ---------------------------------------------------------------- disk access

std::string Paths::diskPath(const std::string& relative) {
    // An empty root leaves the path relative to the working directory, the same base staysInside
    // uses for an empty root.
    if (root.empty()) return relative;
    return (fs::path(root) / relative).string();
}

bool Paths::existsOnDisk(const std::string& relative) {
    // The text check has to come before the path reaches the file system; an empty path would
    // otherwise name the root folder itself.
    if (relative.empty() || !NameChecker::check(relative, "asset path")) return false;
    std::error_code ec;
    if (!fs::exists(diskPath(relative), ec)) return false;
    if (!NameChecker::staysInside(root, relative)) {
        // The colon in "link:" makes check refuse this text whatever the path is. The call is
        // there for its trace, which appears once per path, and its result is not needed.
        NameChecker::check(std::string("link:") + relative, "asset path leaving the content folder");
        return false;
    }
    return true;
}

bool Paths::isDirectoryOnDisk(const std::string& relative) {
    if (!existsOnDisk(relative)) return false;
    std::error_code ec;
    return fs::is_directory(diskPath(relative), ec);
}

std::optional<std::string> Paths::readTextOnDisk(const std::string& relative) {
    if (!existsOnDisk(relative)) return std::nullopt;
    std::error_code ec;
    // On some platforms a directory can be opened as a stream without an error, so it is ruled out
    // before the size is taken.
    if (fs::is_directory(diskPath(relative), ec)) return std::nullopt;
    // One read into a string of the file's size: charts can be megabytes.
    std::ifstream in(diskPath(relative), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // The stream was opened at its end, so its position is the file's size; the seek to 0 below is
    // needed before reading.
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    // A read that ends early gives no text at all, rather than a string whose tail is still NUL
    // bytes.
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

std::vector<std::string> Paths::listDirectory(const std::string& relative) {
    std::vector<std::string> names;
    if (!isDirectoryOnDisk(relative)) return names;
    std::error_code ec;
    // The error code forms keep a folder that becomes unreadable from throwing; the loop ends and
    // the names gathered so far are returned.
    for (fs::directory_iterator it(diskPath(relative), ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // The file system lists entries in no particular order; sorting gives callers the same order
    // on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Paths::listFiles(const std::string& relative) {
    std::vector<std::string> names;
    if (!isDirectoryOnDisk(relative)) return names;
    std::error_code ec;
    for (fs::directory_iterator it(diskPath(relative), ec), end; !ec && it != end; it.increment(ec)) {
        // The entry's type from the listing itself; only links cost a look at their target.
        std::error_code typeError;
        if (!it->is_directory(typeError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Paths::assetFilePath(const std::string& id) {
    auto colon = id.find(':');
    // Cuts at the first colon: "shared:assets/shared/images/a.png" becomes
    // "assets/shared/images/a.png". An id without a colon is already a path.
    return colon == std::string::npos ? id : id.substr(colon + 1);
}

bool Paths::assetExists(const std::string& id) {
    std::string path = assetFilePath(id);
    return existsOnDisk(path) && !isDirectoryOnDisk(path);
}

// ---------------------------------------------------------------- builders without mods

std::string Paths::getPreloadPath(const std::string& file) {
    return "assets/" + file;
}

std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
    // The library's name is used twice, as the id's prefix and as the folder: "images/a.png" in
    // "week2" gives "week2:assets/week2/images/a.png".
    return library + ":assets/" + library + "/" + file;
}

std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
    // These two names stand for the files directly under assets/, which carry no prefix.
    if (library == "preload" || library == "default") return getPreloadPath(file);
    return getLibraryPathForce(file, library);
}

std::string Paths::getPath(const std::string& file, const std::string& type,
                           const std::optional<std::string>& library) {
    // A named library is used without looking at the disk: there is no fallback to other folders,
    // and the file may not exist.
    if (library) return getLibraryPath(file, *library);
    // Without a current level the shared folder is not tried either, and the key goes straight to
    // assets/. With level "week2" the order is week2, shared, assets/.
    if (!currentLevel.empty()) {
        if (currentLevel != "shared") {
            std::string levelPath = getLibraryPathForce(file, currentLevel);
            if (assetExists(levelPath)) return levelPath;
        }
        std::string sharedPath = getLibraryPathForce(file, "shared");
        if (assetExists(sharedPath)) return sharedPath;
    }
    // The last resort is returned untested, so callers that need the file check for it themselves.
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

std::string Paths::formatToSongPath(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        // Only the letters A to Z are lowered and spaces become dashes: "Tea Time" gives
        // "tea-time". Other characters, slashes included, pass unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ') c = '-';
    }
    return out;
}

// ---------------------------------------------------------------- mod builders

std::string Paths::mods(const std::string& key) {
    return "mods/" + key;
}

std::string Paths::modFolders(const std::string& key) {
    std::string folder = activeModFolder();
    if (!folder.empty()) {
        std::string inFolder = "mods/" + folder + "/" + key;
        // With mod folder "abc" and key "images/a.png" this tests "mods/abc/images/a.png". The
        // fallback below is returned whether or not it exists, so callers test the result again.
        if (existsOnDisk(inFolder)) return inFolder;
    }
    return "mods/" + key;
}

std::string Paths::modsJson(const std::string& key) {
    return modFolders("data/" + key + ".json");
}
std::string Paths::modsTxt(const std::string& key) {
    // Looks under images/, unlike txt, which reads from data/: this is the sheet description that
    // getPackerAtlas wants beside the picture.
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
    // modsFont has already chosen between the mod's own folder and mods/, so one existence test
    // covers both.
    std::string modFile = modsFont(key);
    if (existsOnDisk(modFile)) return modFile;
    return "assets/fonts/" + key;
}

std::string Paths::video(const std::string& key) {
    std::string modFile = modsVideo(key);
    if (existsOnDisk(modFile)) return modFile;
    return "assets/videos/" + key + "." + VIDEO_EXT;
}

bool Paths::fileExists(const std::string& key, const std::string& type, bool,
                       const std::optional<std::string>&) {
    std::string folder = activeModFolder();
    if (!folder.empty() && existsOnDisk("mods/" + folder + "/" + key)) return true;
    if (existsOnDisk("mods/" + key)) return true;
    return assetExists(getPath(key, type));
}

std::string Paths::getTextFromFile(const std::string& key, bool ignoreMods) {
    if (!ignoreMods) {
        if (auto text = readTextOnDisk(modFolders(key))) return *text;
    }
    // The plain assets/ file is tried before the level and shared folders, the reverse of
    // getPath's order. A file missing everywhere and an empty file both give "".
    if (auto text = readTextOnDisk(getPreloadPath(key))) return *text;
    // The library tests go through getPath, which knows the level and shared folders.
    if (auto text = readTextOnDisk(assetFilePath(getPath(key, "TEXT")))) return *text;
    return {};
}

// ---------------------------------------------------------------- state

void Paths::setCurrentLevel(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) {
        // getPath compares the level with "shared" exactly and builds a folder name from it, so
        // "Shared" has to be lowered before it is stored.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    currentLevel = lower;
}

std::vector<std::string> Paths::getModDirectories() {
    std::vector<std::string> list;
    if (!isDirectoryOnDisk("mods")) return list;
    for (const std::string& name : listDirectory("mods")) {
        if (isDirectoryOnDisk("mods/" + name) && !contains(ignoreModFolders, name) && !contains(list, name)) {
            list.push_back(name);
        }
    }
    return list;
}

void Paths::excludeAsset(const std::string& key) {
    if (!contains(dumpExclusions, key)) dumpExclusions.push_back(key);
}

// ---------------------------------------------------------------- graphics, sounds, atlases

void Paths::installAssetLoaders() {
    static bool installed = false;
    // returnGraphic calls this on every request; the flag keeps the two hooks from being set
    // again.
    if (installed) return;
    installed = true;
    // Gives the engine's bitmap cache the same view of the disk as Paths: the library prefix is
    // cut and the path must pass existsOnDisk.
    FlxG::bitmap.loader = [](const std::string& id) -> Ref<BitmapData> {
        std::string path = assetFilePath(id);
        if (!existsOnDisk(path)) return nullptr;
        return BitmapData::fromFile(diskPath(path));
    };
    FlxAtlasFrames::readText = [](const std::string& id, std::string& out) {
        auto text = readTextOnDisk(assetFilePath(id));
        // On failure `out` is left as it was and the false result tells the caller there is no
        // text.
        if (!text) return false;
        out = std::move(*text);
        return true;
    };
}

Ref<FlxGraphic> Paths::image(const std::string& key, const std::optional<std::string>& library) {
    return returnGraphic(key, library);
}

Ref<FlxGraphic> Paths::returnGraphic(const std::string& key, const std::optional<std::string>& library) {
    // Has to come before fromAssetKey below, which is given only an id and depends on the
    // installed loader to find the file.
    installAssetLoaders();
    std::string modKey = modsImages(key);
    if (existsOnDisk(modKey)) {
        // operator[] adds an empty entry when the key is new, which is why a failed load erases it
        // again before returning.
        auto& tracked = currentTrackedAssets[modKey];
        // A graphic destroyed behind the cache's back (the engine's cache cleared at a game's end)
        // is loaded again rather than handed out empty.
        if (!tracked || tracked->isDestroyed()) {
            tracked = FlxGraphic::fromBitmapData(BitmapData::fromFile(diskPath(modKey)), false, modKey);
            if (!tracked) {
                currentTrackedAssets.erase(modKey);
                trace("Could not load the image " + modKey);
                return nullptr;
            }
            // Tracked graphics stay until the screen's clean-up lets them go, even when no sprite
            // uses them for a moment (a sprite switching skins and back).
            tracked->persist = true;
        }
        // Recorded on cache hits as well as on loads; without it clearUnusedMemory could drop an
        // image the current screen asked for but does not draw at that moment.
        localTrackedAssets.push_back(modKey);
        return currentTrackedAssets[modKey];
    }

    // Reached only when no mod has the image. The key keeps its library prefix here, so the same
    // picture in a mod and in a library is tracked as two entries.
    std::string path = getPath("images/" + key + ".png", "IMAGE", library);
    if (assetExists(path)) {
        auto& tracked = currentTrackedAssets[path];
        if (!tracked || tracked->isDestroyed()) {
            // Goes through the engine's loader by id, whereas the mod branch reads the file itself
            // and hands over the pixels.
            tracked = FlxGraphic::fromAssetKey(path, false, path);
            if (!tracked) {
                currentTrackedAssets.erase(path);
                trace("Could not load the image " + path);
                return nullptr;
            }
            tracked->persist = true;
        }
        localTrackedAssets.push_back(path);
        return currentTrackedAssets[path];
    }
    trace("oh no its returning null NOOOO");
    return nullptr;
}

Ref<Sound> Paths::returnSound(const std::string& path, const std::string& key,
                              const std::optional<std::string>& library) {
    // Tracks under `trackKey` the sound of the file at `relative`; a missing or broken file is not
    // tracked, so it can load once it is there.
    auto load = [](const std::string& trackKey, const std::string& relative) -> Ref<Sound> {
        // A sound already tracked is returned without touching the disk, so a file changed while
        // the game runs is not picked up until its entry is dropped.
        auto found = currentTrackedSounds.find(trackKey);
        if (found == currentTrackedSounds.end()) {
            Ref<Sound> loaded = existsOnDisk(relative) ? Sound::fromFile(diskPath(relative)) : nullptr;
            if (!loaded) {
                trace("Could not load the sound " + relative);
                return nullptr;
            }
            // The engine's cache gets the sound under the same key, which lets clearStoredMemory
            // remove it from both places.
            FlxG::sound.cache.set(trackKey, loaded);
            found = currentTrackedSounds.emplace(trackKey, loaded).first;
        }
        // Marks the sound as wanted, on hits too, so the next clearStoredMemory keeps it.
        localTrackedAssets.push_back(trackKey);
        return found->second;
    };

    std::string modPath = modsSounds(path, key);
    // An existing mod file settles the choice: if it fails to load, the result is null and the
    // built-in sound is not tried.
    if (existsOnDisk(modPath)) return load(modPath, modPath);
    // The library id cut after its ":" is the file's path under assets/.
    std::string gottenPath = assetFilePath(getPath(path + "/" + key + "." + SOUND_EXT, "SOUND", library));
    return load(gottenPath, gottenPath);
}

Ref<Sound> Paths::sound(const std::string& key, const std::optional<std::string>& library) {
    return returnSound("sounds", key, library);
}

Ref<Sound> Paths::soundRandom(const std::string& key, int min, int max,
                              const std::optional<std::string>& library) {
    // The number is appended to the key as it is: key "hit" and a draw of 2 ask for "hit2".
    return sound(key + std::to_string(FlxG::random.int_(min, max)), library);
}

Ref<Sound> Paths::music(const std::string& key, const std::optional<std::string>& library) {
    return returnSound("music", key, library);
}

Ref<Sound> Paths::inst(const std::string& song) {
    // "Tea Time" becomes the key "tea-time/Inst", so a mod is searched for
    // "songs/tea-time/Inst.ogg" and the built-in fallback is "assets/songs/tea-time/Inst.ogg".
    return returnSound("songs", formatToSongPath(song) + "/Inst");
}

Ref<Sound> Paths::voices(const std::string& song) {
    return returnSound("songs", formatToSongPath(song) + "/Voices");
}

namespace {
template <typename Build>
Ref<FlxAtlasFrames> atlas(const std::string& key, const std::optional<std::string>& library,
                          const std::string& modDescription, const std::string& extension, Build build) {
    // The first try names no library, so mods and the level's folders come first; the requested
    // library is searched only when that finds nothing.
    Ref<FlxGraphic> graphic = Paths::returnGraphic(key);
    if (!graphic) graphic = Paths::image(key, library);
    // Holds one of two things: the text of the mod's description file, or the asset id of the
    // built-in one. `build` is handed either in the same argument.
    std::string description;
    if (auto text =
            Paths::existsOnDisk(modDescription) ? Paths::readTextOnDisk(modDescription) : std::nullopt)
        description = std::move(*text);
    else
        description = Paths::file("images/" + key + extension, "TEXT", library);
    if (!graphic) return nullptr;
    return build(graphic, description);
}
} // namespace

Ref<FlxAtlasFrames> Paths::getSparrowAtlas(const std::string& key,
                                           const std::optional<std::string>& library) {
    // The mod description is looked up apart from the picture, so a mod may replace only one of
    // them and have it combined with the built-in other.
    return atlas(key, library, modsXml(key), ".xml", [](const Ref<FlxGraphic>& g, const std::string& d) {
        return FlxAtlasFrames::fromSparrow(g, d);
    });
}

Ref<FlxAtlasFrames> Paths::getPackerAtlas(const std::string& key, const std::optional<std::string>& library) {
    return atlas(key, library, modsTxt(key), ".txt", [](const Ref<FlxGraphic>& g, const std::string& d) {
        return FlxAtlasFrames::fromSpriteSheetPacker(g, d);
    });
}

void Paths::clearUnusedMemory() {
    // The loop header has no step because erase returns the next entry; only the branch that keeps
    // an entry moves on by itself.
    for (auto it = currentTrackedAssets.begin(); it != currentTrackedAssets.end();) {
        const std::string& key = it->first;
        // A graphic a living sprite still draws (one that outlives its screen) stays.
        if (!contains(localTrackedAssets, key) && !contains(dumpExclusions, key) && it->second &&
            it->second->useCount() <= 0) {
            Ref<FlxGraphic> graphic = it->second;
            // The graphic leaves the engine's cache before it is destroyed, so the cache does not
            // hand out a destroyed one, and the tracking entry goes last.
            FlxG::bitmap.remove(graphic);
            graphic->destroy();
            it = currentTrackedAssets.erase(it);
        } else {
            ++it;
        }
    }
}

void Paths::clearStoredMemory(bool) {
    // Graphics the engine holds that were never tracked, unless a sprite still draws them: the
    // volume tray and anything else that lives across screens keep their pictures.
    for (const std::string& key : FlxG::bitmap.keys()) {
        Ref<FlxGraphic> graphic = FlxG::bitmap.get(key);
        if (!graphic || graphic->useCount() > 0) continue;
        // The engine may hold a tracked graphic under a different key, so the tracked graphics
        // themselves are compared as well as the key.
        bool tracked = currentTrackedAssets.count(key) > 0;
        for (const auto& [trackedKey, trackedGraphic] : currentTrackedAssets)
            tracked = tracked || trackedGraphic == graphic;
        if (!tracked) FlxG::bitmap.removeByKey(key);
    }
    // Sounds not asked for since the last clean-up.
    for (auto it = currentTrackedSounds.begin(); it != currentTrackedSounds.end();) {
        const std::string& key = it->first;
        // The list still holds the requests made since the previous call. A sound used on the
        // screen just left therefore survives this pass and goes at the next one, unless it is
        // asked for again.
        if (!contains(localTrackedAssets, key) && !contains(dumpExclusions, key)) {
            // `key` refers into the map entry, so the cache has to be cleaned before the entry is
            // erased.
            FlxG::sound.cache.removeByPrefix(key);
            it = currentTrackedSounds.erase(it);
        } else {
            ++it;
        }
    }
    // Must follow the sound loop, which still reads the list. From here until new requests arrive,
    // clearUnusedMemory would drop any tracked graphic that is neither drawn nor excluded, so it
    // belongs after the new screen's loading.
    localTrackedAssets.clear();
    // Song audio is decoded per song; its cache entries go (tracked ones stay held by the map).
    FlxG::sound.cache.removeByPrefix("assets/songs/");
    // Covers keys that begin with the library's name, such as "songs:assets/songs/...", which the
    // prefix above does not match.
    FlxG::sound.cache.removeByPrefix("songs");
}

REFLECT_STATICS(PathsStatics, "Paths") {
    s.field("currentModDirectory", &Paths::currentModDirectory);
    // Exposes the string itself and not setCurrentLevel, so a level written this way is not
    // lowered and should be given in lower case.
    s.field("currentLevel", &Paths::currentLevel);
}
