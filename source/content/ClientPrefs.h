#pragma once
// Every user preference with its default: display and gameplay switches, timing windows and offsets,
// note colours, the key bindings and the gameplay modifiers. Saved to the main save store (and the
// bindings to the controls store) by saveSettings, read back by loadPrefs.

#include "util/Dynamic.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ClientPrefs {
public:
    // A list of key codes. Shared between keyBinds and defaultKeys until one of them replaces it.
    using KeyList = std::shared_ptr<std::vector<int>>;
    using KeyMap = std::map<std::string, KeyList>;

    static bool downScroll;
    static bool middleScroll;
    static bool showFPS;
    static bool flashing;
    static bool globalAntialiasing;
    static bool noteSplashes;
    static bool lowQuality;
    static int framerate;
    static bool camZooms;
    static int noteOffset;
    static bool hideHud;
    static std::vector<std::vector<int>> arrowHSV;
    static bool imagesPersist;
    static bool ghostTapping;
    static std::string timeBarType;
    static bool scoreZoom;
    static bool noReset;
    static double healthBarAlpha;
    static std::vector<int> comboOffset;
    static int ratingOffset;
    static int sickWindow;
    static int goodWindow;
    static int badWindow;
    static double safeFrames;
    static constexpr double DEFAULT_SAFE_FRAMES = 10;
    static bool controllerMode;
    static double hitsoundVolume;
    static std::string pauseMusic;
    // In memory only: never saved or loaded.
    static bool coineffects;
    static bool cursing;
    static bool violence;
    static std::string idioma;

    // The gameplay modifiers (scrollspeed, scrolltype, songspeed, healthgain, healthloss, instakill,
    // practice, botplay, opponentplay), an Object in that order.
    static Dynamic gameplaySettings;

    static KeyMap keyBinds;
    // Null until loadDefaultKeys.
    static std::unique_ptr<KeyMap> defaultKeys;

    // Writes the 30 preference keys into the main store (FlxG::save) and flushes it, then the
    // bindings into the controls store.
    static void saveSettings();
    // Reads the saved values back (a missing or null key keeps the field), applies the frame rate,
    // the counter's visibility and the volume, merges the stored modifiers and bindings key by key.
    static void loadPrefs();
    // Re-binds player 1's keyboard from keyBinds (the Solo scheme) and rebuilds the volume keys.
    static void reloadControls();
    // The stored modifier (also when stored as null), else defaultValue.
    static Dynamic getGameplaySetting(const std::string& name, const Dynamic& defaultValue);

    // What went wrong reading the controls store at the last loadPrefs ("" when nothing did; a
    // store is read once per run, so only the first load can report a problem).
    static std::string controlsLoadProblem;

    // Set by the frame-rate counter while it exists: loadPrefs applies showFPS through it.
    static std::function<void(bool)> setCounterVisible;

    static void loadDefaultKeys();
    // Every preference, the modifiers and the bindings as a fresh program has them (defaultKeys null
    // again): what the game's start-up, the replay runner and test fixtures begin from.
    static void resetToDefaults();
    // A copy of `keys` without its NONE (-1) entries.
    static std::vector<int> copyKey(const std::vector<int>& keys);
    static std::vector<int> copyKey(const KeyList& keys);

    // The stock bindings, as a fresh map of fresh lists.
    static KeyMap defaultKeyBinds();
    static Dynamic defaultGameplaySettings();

    // The controls store's name and folder.
    static constexpr const char* CONTROLS_SAVE = "controls_v2";
    static constexpr const char* SAVE_PATH = "dorrimew";
};
