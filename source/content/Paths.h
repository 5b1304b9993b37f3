#pragma once
// Turns asset keys into paths and finds them: images, sounds, music, fonts, videos, atlases and file
// texts in the active mod folder and mods/ first, then in the asset libraries; data, script and
// shader paths in the current level's library, then "shared", then assets/. Graphics and sounds are
// loaded through two tracked caches so screens can free what the next one does not use.
//
// Asset libraries are folders: the id "lib:assets/lib/file" names the file assets/lib/file. All
// paths are relative to the content root (the working directory unless a test moves it); every name
// that reaches the disk goes through the name checker, and a refused one counts as missing.

#include "core/Ref.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class FlxAtlasFrames;
class FlxGraphic;
class Sound;

class Paths {
public:
    static const std::string SOUND_EXT;
    static const std::string VIDEO_EXT;

    // Active mod folder under mods/; empty means none.
    static std::string currentModDirectory;
    // Library of the current level, lower case; empty means none set.
    static std::string currentLevel;
    static std::vector<std::string> ignoreModFolders;
    static std::vector<std::string> dumpExclusions;
    // Keys handed out since the last clearStoredMemory; a key may appear more than once.
    static std::vector<std::string> localTrackedAssets;

    // Graphics loaded by returnGraphic and sounds loaded by returnSound, by key.
    static std::map<std::string, Ref<FlxGraphic>> currentTrackedAssets;
    static std::map<std::string, Ref<Sound>> currentTrackedSounds;

    // Content root ("" = the working directory).
    static std::string root;
    static void setRoot(const std::string& folder) { root = folder; }

    // --- disk access under the root (names checked; refused names behave as missing) ---
    static std::string diskPath(const std::string& relative);
    static bool existsOnDisk(const std::string& relative);
    static bool isDirectoryOnDisk(const std::string& relative);
    static std::optional<std::string> readTextOnDisk(const std::string& relative);
    // Entry names of a folder, sorted by name (a stable listing order on every file system).
    static std::vector<std::string> listDirectory(const std::string& relative);
    // The same without the entries that are folders, read in one pass (editor lists of thousands).
    static std::vector<std::string> listFiles(const std::string& relative);
    // Whether the asset id (library prefix allowed) names an existing file.
    static bool assetExists(const std::string& id);
    // The file path of an asset id: the part after its first ":" (the whole id when it has none).
    static std::string assetFilePath(const std::string& id);

    // --- path builders without mods ---
    static std::string getPreloadPath(const std::string& file = "");
    static std::string getLibraryPathForce(const std::string& file, const std::string& library);
    static std::string getLibraryPath(const std::string& file, const std::string& library = "preload");
    static std::string getPath(const std::string& file, const std::string& type = "TEXT",
                               const std::optional<std::string>& library = std::nullopt);
    static std::string file(const std::string& file, const std::string& type = "TEXT",
                            const std::optional<std::string>& library = std::nullopt);
    static std::string json(const std::string& key, const std::optional<std::string>& library = std::nullopt);
    static std::string txt(const std::string& key, const std::optional<std::string>& library = std::nullopt);
    static std::string xml(const std::string& key, const std::optional<std::string>& library = std::nullopt);
    static std::string lua(const std::string& key, const std::optional<std::string>& library = std::nullopt);
    static std::string shaderFragment(const std::string& key,
                                      const std::optional<std::string>& library = std::nullopt);
    static std::string shaderVertex(const std::string& key,
                                    const std::optional<std::string>& library = std::nullopt);
    static std::string formatToSongPath(const std::string& path);

    // --- mod path builders (the file need not exist) ---
    static std::string mods(const std::string& key = "");
    static std::string modFolders(const std::string& key);
    static std::string modsJson(const std::string& key);
    static std::string modsTxt(const std::string& key);
    static std::string modsXml(const std::string& key);
    static std::string modsImages(const std::string& key);
    static std::string modsFont(const std::string& key);
    static std::string modsVideo(const std::string& key);
    static std::string modsSounds(const std::string& path, const std::string& key);
    static std::string modsShaderFragment(const std::string& key,
                                          const std::optional<std::string>& library = std::nullopt);
    static std::string modsShaderVertex(const std::string& key,
                                        const std::optional<std::string>& library = std::nullopt);
    static std::string modsAchievements(const std::string& key);

    // --- mods-first lookups ---
    static std::string font(const std::string& key);
    static std::string video(const std::string& key);
    static bool fileExists(const std::string& key, const std::string& type = "TEXT", bool ignoreMods = false,
                           const std::optional<std::string>& library = std::nullopt);
    // The text of the first file found; the empty text when there is none.
    static std::string getTextFromFile(const std::string& key, bool ignoreMods = false);

    // --- graphics, sounds and atlases (tracked per screen) ---
    static Ref<FlxGraphic> image(const std::string& key,
                                 const std::optional<std::string>& library = std::nullopt);
    // Mods first, then the library image; null (traced) when neither exists.
    static Ref<FlxGraphic> returnGraphic(const std::string& key,
                                         const std::optional<std::string>& library = std::nullopt);
    // Mods first, then the library sound (library prefix cut off the path); null when the file is
    // missing or broken (the sound loader traces it).
    static Ref<Sound> returnSound(const std::string& path, const std::string& key,
                                  const std::optional<std::string>& library = std::nullopt);
    static Ref<Sound> sound(const std::string& key, const std::optional<std::string>& library = std::nullopt);
    static Ref<Sound> soundRandom(const std::string& key, int min, int max,
                                  const std::optional<std::string>& library = std::nullopt);
    static Ref<Sound> music(const std::string& key, const std::optional<std::string>& library = std::nullopt);
    static Ref<Sound> inst(const std::string& song);
    static Ref<Sound> voices(const std::string& song);
    static Ref<FlxAtlasFrames> getSparrowAtlas(const std::string& key,
                                               const std::optional<std::string>& library = std::nullopt);
    static Ref<FlxAtlasFrames> getPackerAtlas(const std::string& key,
                                              const std::optional<std::string>& library = std::nullopt);

    // Frees tracked graphics that the current screen did not ask for (nor excluded).
    static void clearUnusedMemory();
    // Frees untracked graphics, tracked sounds not asked for, and starts a new tracking period.
    static void clearStoredMemory(bool cleanUnused = false);
    // Makes the engine's image and atlas loaders read asset ids (library prefix allowed) under the
    // content root through the name checker. Done on first use; start-up may call it earlier.
    static void installAssetLoaders();

    // --- state ---
    static void setCurrentLevel(const std::string& name);
    static std::vector<std::string> getModDirectories();
    static void excludeAsset(const std::string& key);
};
