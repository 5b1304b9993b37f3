/*
 * Holds the game's preferences as static members and moves them between memory, the save store and
 * the engine. The members get their defaults before main, loadPrefs then lays the stored values
 * over them, and saveSettings writes them back. Key binds live in a second save of their own, and
 * reloadControls passes them on to the controls and the sound keys. Stored numbers are
 * range-checked on the way in, and one that fails is traced and replaced by its default. Option
 * pages and scripts reach the same members by name through the table at the end.
 */
#include "content/ClientPrefs.h"

#include "controls/Controls.h"
#include "controls/PlayerSettings.h"
#include "menus/TitleState.h"
#include "rewards/Achievements.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Json.h"
#include "util/Reflection.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cmath>
#include <limits>

// The values are set by resetToDefaults below, which holds the one list of defaults.
bool ClientPrefs::downScroll;
bool ClientPrefs::middleScroll;
bool ClientPrefs::showFPS;
bool ClientPrefs::flashing;
bool ClientPrefs::globalAntialiasing;
bool ClientPrefs::noteSplashes;
bool ClientPrefs::lowQuality;
int ClientPrefs::framerate;
bool ClientPrefs::camZooms;
int ClientPrefs::noteOffset;
bool ClientPrefs::hideHud;
// One list per lane, holding the hue, saturation and brightness shifts in that order.
std::vector<std::vector<int>> ClientPrefs::arrowHSV;
bool ClientPrefs::imagesPersist;
bool ClientPrefs::ghostTapping;
std::string ClientPrefs::timeBarType;
bool ClientPrefs::scoreZoom;
bool ClientPrefs::noReset;
double ClientPrefs::healthBarAlpha;
std::vector<int> ClientPrefs::comboOffset;
int ClientPrefs::ratingOffset;
int ClientPrefs::sickWindow;
int ClientPrefs::goodWindow;
int ClientPrefs::badWindow;
// Constant-initialised, so statics of other files can read it before main.
double ClientPrefs::safeFrames = DEFAULT_SAFE_FRAMES;
bool ClientPrefs::controllerMode;
double ClientPrefs::hitsoundVolume;
std::string ClientPrefs::pauseMusic;
bool ClientPrefs::coineffects;
bool ClientPrefs::cursing;
bool ClientPrefs::violence;
std::string ClientPrefs::idioma;
Dynamic ClientPrefs::gameplaySettings;
// Optional hook; loadPrefs tests it before calling, and calls it only when the store has a showFPS
// value.
std::function<void(bool)> ClientPrefs::setCounterVisible;
// The problem the controls save reported at the last loadPrefs, cleared by resetToDefaults.
std::string ClientPrefs::controlsLoadProblem;
// Maps an action name to a shared list of key codes, in which -1 marks an empty slot.
ClientPrefs::KeyMap ClientPrefs::keyBinds;
// Null until loadDefaultKeys runs or a script assigns a map.
std::unique_ptr<ClientPrefs::KeyMap> ClientPrefs::defaultKeys;

namespace {
// The numeric preferences' defaults: set by resetToDefaults, and given back by loadPrefs for a stored
// value that is no usable number.
constexpr int DEFAULT_FRAMERATE = 60, DEFAULT_NOTE_OFFSET = 0, DEFAULT_RATING_OFFSET = 0,
              DEFAULT_SICK_WINDOW = 45, DEFAULT_GOOD_WINDOW = 90, DEFAULT_BAD_WINDOW = 135;
constexpr double DEFAULT_HEALTH_BAR_ALPHA = 1, DEFAULT_HITSOUND_VOLUME = 0;
} // namespace

// Changes the static members alone. The save store, the engine's frame rates and the volume keys
// are not touched here, so new key binds reach the controls only through reloadControls.
void ClientPrefs::resetToDefaults() {
    downScroll = false;
    middleScroll = false;
    showFPS = true;
    flashing = true;
    globalAntialiasing = true;
    noteSplashes = true;
    lowQuality = false;
    framerate = DEFAULT_FRAMERATE;
    camZooms = true;
    noteOffset = DEFAULT_NOTE_OFFSET;
    hideHud = false;
    arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    imagesPersist = false;
    ghostTapping = true;
    timeBarType = "Time Left";
    scoreZoom = true;
    noReset = false;
    healthBarAlpha = DEFAULT_HEALTH_BAR_ALPHA;
    comboOffset = {0, 0, 0, 0};
    ratingOffset = DEFAULT_RATING_OFFSET;
    sickWindow = DEFAULT_SICK_WINDOW;
    goodWindow = DEFAULT_GOOD_WINDOW;
    badWindow = DEFAULT_BAD_WINDOW;
    safeFrames = DEFAULT_SAFE_FRAMES;
    controllerMode = false;
    hitsoundVolume = DEFAULT_HITSOUND_VOLUME;
    pauseMusic = "Tea Time";
    coineffects = true;
    cursing = true;
    violence = true;
    idioma = "English";
    gameplaySettings = defaultGameplaySettings();
    keyBinds = defaultKeyBinds();
    // Dropped because its lists may be the ones the old keyBinds held; loadDefaultKeys has to run
    // again to take a new set.
    defaultKeys.reset();
    controlsLoadProblem.clear();
}

namespace {
// Runs after every definition above (one file initialises in order), before main.
const bool defaultsSet = (ClientPrefs::resetToDefaults(), true);
} // namespace

// Builds new lists on each call, so editing the keys of one returned map does not change another.
// An action with a single key gets NONE as its second slot, which keeps every list two entries
// long.
ClientPrefs::KeyMap ClientPrefs::defaultKeyBinds() {
    constexpr int NONE = -1;
    auto keys = [](int a, int b) { return std::make_shared<std::vector<int>>(std::vector<int>{a, b}); };
    return KeyMap{
        {"note_left", keys(65, 37)},     {"note_down", keys(83, 40)},   {"note_up", keys(87, 38)},
        {"note_right", keys(68, 39)},    {"ui_left", keys(65, 37)},     {"ui_down", keys(83, 40)},
        {"ui_up", keys(87, 38)},         {"ui_right", keys(68, 39)},    {"accept", keys(32, 13)},
        {"back", keys(8, 27)},           {"pause", keys(13, 27)},       {"reset", keys(82, NONE)},
        {"volume_mute", keys(48, NONE)}, {"volume_up", keys(107, 187)}, {"volume_down", keys(109, 189)},
        {"debug_1", keys(55, NONE)},     {"debug_2", keys(56, NONE)},
    };
}

// The sharing lasts for an action until its list is replaced rather than edited. loadPrefs
// replaces lists, so for the actions it loads the two maps go separate ways afterwards.
void ClientPrefs::loadDefaultKeys() {
    // A new map holding the very same lists: editing a list in place shows in both.
    defaultKeys = std::make_unique<KeyMap>(keyBinds);
}

// Drops the empty slots and keeps the order, so {82, -1} becomes {82} and two empty slots give an
// empty list. The input is left as it was.
std::vector<int> ClientPrefs::copyKey(const std::vector<int>& keys) {
    std::vector<int> copy;
    for (int key : keys) {
        if (key != -1) copy.push_back(key);
    }
    return copy;
}

// A null list counts as one with no keys.
std::vector<int> ClientPrefs::copyKey(const KeyList& keys) {
    return keys ? copyKey(*keys) : std::vector<int>{};
}

// Also the source of the fallback values in loadGameplaySetting, so a modifier that has a range
// there needs an entry here under the same name.
Dynamic ClientPrefs::defaultGameplaySettings() {
    return Dynamic::object({{"scrollspeed", 1.0},
                            {"scrolltype", "multiplicative"},
                            {"songspeed", 1.0},
                            {"healthgain", 1.0},
                            {"healthloss", 1.0},
                            {"instakill", false},
                            {"practice", false},
                            {"botplay", false},
                            {"opponentplay", false}});
}

// The default is used only when the name is absent: a setting that is present but null is returned
// as null.
Dynamic ClientPrefs::getGameplaySetting(const std::string& name, const Dynamic& defaultValue) {
    if (const Dynamic* value = gameplaySettings.find(name)) return *value;
    return defaultValue;
}

namespace {
Dynamic intList(const std::vector<int>& list) {
    Dynamic out = Dynamic::array();
    for (int v : list) out.push(v);
    return out;
}

// Converts without any range check, and gives an empty list for a value that is no array. Stored
// lists go through checkedList instead.
std::vector<int> toIntList(const Dynamic& value) {
    std::vector<int> out;
    for (size_t i = 0; value.isArray() && i < value.size(); ++i)
        out.push_back(value[static_cast<int>(i)].toInt());
    return out;
}

// The default argument is a reference to the live keyBinds, looked up at the time of the call. The
// lists in the result are new, so editing them does not change a binding.
Dynamic bindingMap(const ClientPrefs::KeyMap& binds = ClientPrefs::keyBinds) {
    Dynamic map = Dynamic::object();
    for (const auto& [action, keys] : binds) map.set(action, intList(keys ? *keys : std::vector<int>{}));
    return map;
}

// A binding map from its stored or scripted form (action name to a list of key codes); fresh lists.
ClientPrefs::KeyMap keyMapOf(const Dynamic& value) {
    ClientPrefs::KeyMap map;
    // The value must be an object, which the callers test first. The result holds only the actions
    // named in it; nothing is filled in from the defaults.
    for (const auto& [action, keys] : *value.objectPtr())
        map[action] = std::make_shared<std::vector<int>>(toIntList(keys));
    return map;
}

// A stored value for the key, or null when it is absent or stored as null.
const Dynamic* stored(const Dynamic& data, const char* key) {
    const Dynamic* value = data.find(key);
    return (value && !value->isNull()) ? value : nullptr;
}

// A stored number that converts to NaN or infinity or falls outside [min, max] (a string where a
// number belongs, a hand-edited file) would break the game, not just look odd: a NaN safe zone lets
// no note be hit. Such a value gives `fallback`, with one trace line. Int fields keep the usual
// conversion (a Float is truncated) and are checked after it.
bool usable(const char* key, double value, double min, double max, const Dynamic& stored, double fallback) {
    // Both bounds are allowed values. The finite test also turns away NaN and infinity before the
    // range is looked at.
    if (std::isfinite(value) && value >= min && value <= max) return true;
    trace("Preference " + std::string(key) + ": the stored value " + Json::stringify(stored) +
          " is not a number from " + Std::string(min) + " to " + Std::string(max) + "; using " +
          Std::string(fallback));
    return false;
}
// An absent or null value leaves the field as it is; the fallback is only for a value that is
// present and unusable. Truncation comes before the range check: with the sick window's range of
// 15 to 45, a stored 45.9 becomes 45 and passes, while 14.9 becomes 14 and gives the fallback 45.
void loadNumber(const Dynamic& data, const char* key, int& field, int fallback, double min, double max) {
    const Dynamic* v = stored(data, key);
    if (!v) return;
    const double number = v->toFloat();
    const double value = std::isfinite(number) ? std::trunc(number) : number;
    // The cast runs only after the range check, since converting a double that does not fit an int
    // is undefined in C++.
    field = usable(key, value, min, max, *v, fallback) ? static_cast<int>(value) : fallback;
}
void loadNumber(const Dynamic& data, const char* key, double& field, double fallback, double min,
                double max) {
    // No truncation here, so the check sees the exact value: with a range of 0 to 1, a stored 1.2
    // is refused and gives the fallback.
    const Dynamic* v = stored(data, key);
    if (!v) return;
    const double value = v->toFloat();
    field = usable(key, value, min, max, *v, fallback) ? value : fallback;
}
// Int lists whose entries must lie in [min, max] at their positions (the note colours); an entry
// that does not gives 0, the default of every entry.
std::vector<int> checkedList(const char* key, const Dynamic& list,
                             const std::vector<std::pair<double, double>>& ranges) {
    std::vector<int> out;
    // A bad entry is replaced, not dropped, so the ones after it keep their positions: a lane of
    // {200, 50, -20} becomes {0, 50, -20}, because 200 is past the hue limit of 180.
    for (size_t i = 0; list.isArray() && i < list.size(); ++i) {
        const Dynamic& entry = list[static_cast<int>(i)];
        const double number = entry.toFloat();
        const double value = std::isfinite(number) ? std::trunc(number) : number;
        // Entries beyond the given ranges get wide bounds that still fit a 32-bit int, which keeps
        // the cast below valid.
        const auto [min, max] = i < ranges.size() ? ranges[i] : std::pair<double, double>{-1e9, 1e9};
        out.push_back(usable(key, value, min, max, entry, 0) ? static_cast<int>(value) : 0);
    }
    return out;
}

// The load overloads are picked by the type of the field. In all of them an absent or null value
// leaves the field unchanged.
void load(const Dynamic& data, const char* key, bool& field) {
    if (auto v = stored(data, key)) field = v->toBool();
}
void load(const Dynamic& data, const char* key, std::string& field) {
    if (auto v = stored(data, key)) field = v->toString();
}
// Screen offsets in pixels: any finite Int.
void load(const Dynamic& data, const char* key, std::vector<int>& field) {
    // With no ranges passed, every entry falls under the wide default bounds of checkedList.
    if (auto v = stored(data, key); v && v->isArray()) field = checkedList(key, *v, {});
}
// Per lane: hue shift in degrees, saturation and brightness shifts in percent.
void load(const Dynamic& data, const char* key, std::vector<std::vector<int>>& field) {
    auto v = stored(data, key);
    if (!v || !v->isArray()) return;
    // Collected in a local list and assigned at the end, so the field changes in one go. The
    // number of lanes comes from the stored value.
    std::vector<std::vector<int>> lists;
    for (size_t i = 0; i < v->size(); ++i)
        lists.push_back(checkedList(key, (*v)[static_cast<int>(i)], {{-180, 180}, {-100, 100}, {-100, 100}}));
    field = lists;
}

// The modifiers' numbers, with the bounds of their option rows (the song speed has no row: any
// positive speed).
void loadGameplaySetting(const std::string& name, const Dynamic& value) {
    // For the song speed, min() is the smallest positive normal double, not the most negative one,
    // so zero and negative speeds are refused.
    static const std::map<std::string, std::pair<double, double>> RANGES = {
        {"scrollspeed", {0.5, 6}},
        {"songspeed", {std::numeric_limits<double>::min(), std::numeric_limits<double>::max()}},
        {"healthgain", {0, 5}},
        {"healthloss", {0.5, 5}},
    };
    auto range = RANGES.find(name);
    // Settings without a range, such as the scroll type and the on/off switches, are stored just
    // as they come, and so is a null.
    if (range == RANGES.end() || value.isNull()) {
        ClientPrefs::gameplaySettings.set(name, value);
        return;
    }
    const double number = value.toFloat();
    const std::string key = "gameplaySettings." + name;
    // Taken from the defaults by name, so a stored scroll speed of 8, above its limit of 6, turns
    // back into 1.0.
    const Dynamic fallback = ClientPrefs::defaultGameplaySettings()[name];
    ClientPrefs::gameplaySettings.set(name, usable(key.c_str(), number, range->second.first,
                                                   range->second.second, value, fallback.toFloat())
                                                ? Dynamic(number)
                                                : fallback);
}
} // namespace

// Copies the members into the save data first and flushes once afterwards, so a single write
// carries all the changes. Keys in the store that are not set here keep their values.
void ClientPrefs::saveSettings() {
    Dynamic& data = FlxG::save.data;
    Dynamic hsv = Dynamic::array();
    for (const auto& lane : arrowHSV) hsv.push(intList(lane));
    // Built anew from the achievements map, so the stored object is replaced as a whole and not
    // merged.
    Dynamic achievements = Dynamic::object();
    for (const auto& [tag, unlocked] : Achievements::achievementsMap) achievements.set(tag, unlocked);

    data.set("downScroll", downScroll);
    data.set("middleScroll", middleScroll);
    data.set("showFPS", showFPS);
    data.set("flashing", flashing);
    data.set("globalAntialiasing", globalAntialiasing);
    data.set("noteSplashes", noteSplashes);
    data.set("lowQuality", lowQuality);
    data.set("framerate", framerate);
    data.set("camZooms", camZooms);
    data.set("noteOffset", noteOffset);
    data.set("hideHud", hideHud);
    data.set("arrowHSV", hsv);
    data.set("imagesPersist", imagesPersist);
    data.set("ghostTapping", ghostTapping);
    data.set("timeBarType", timeBarType);
    data.set("scoreZoom", scoreZoom);
    data.set("noReset", noReset);
    data.set("healthBarAlpha", healthBarAlpha);
    data.set("comboOffset", intList(comboOffset));
    data.set("achievementsMap", achievements);
    data.set("henchmenDeath", Achievements::henchmenDeath);
    data.set("ratingOffset", ratingOffset);
    data.set("sickWindow", sickWindow);
    data.set("goodWindow", goodWindow);
    data.set("badWindow", badWindow);
    data.set("safeFrames", safeFrames);
    // Stored as a clone, so that later changes to the live settings do not reach the save data
    // before the next call.
    data.set("gameplaySettings", gameplaySettings.clone());
    data.set("controllerMode", controllerMode);
    data.set("hitsoundVolume", hitsoundVolume);
    data.set("pauseMusic", pauseMusic);
    FlxG::save.flush();

    // The binds go to their own save, after the main one has been flushed. If it cannot be bound,
    // the binds are not written, but the preferences above already are.
    FlxSave controls;
    if (controls.bind(CONTROLS_SAVE, SAVE_PATH)) {
        controls.data.set("customControls", bindingMap());
        controls.flush();
    }
}

// Lays the stored values over whatever the members hold now. A missing key keeps its present
// value, so the defaults have to be in place before this runs.
void ClientPrefs::loadPrefs() {
    const Dynamic& data = FlxG::save.data;
    load(data, "downScroll", downScroll);
    load(data, "middleScroll", middleScroll);
    if (stored(data, "showFPS")) {
        load(data, "showFPS", showFPS);
        if (setCounterVisible) setCounterVisible(showFPS);
    }
    load(data, "flashing", flashing);
    load(data, "globalAntialiasing", globalAntialiasing);
    load(data, "noteSplashes", noteSplashes);
    load(data, "lowQuality", lowQuality);
    // The engine's rates are set only when a rate was stored; otherwise it keeps the ones it has.
    // The checked value is used, so a stored 0 sets the default of 60.
    if (stored(data, "framerate")) {
        // Any positive rate the engine can run at; the option page offers 60 to 240.
        loadNumber(data, "framerate", framerate, DEFAULT_FRAMERATE, 1, 1000);
        // Raise the update rate first and lower the draw rate first, so the draw rate never runs
        // above the update rate in between.
        if (framerate > FlxG::getDrawFramerate()) {
            // Going from 60 to 120, the update rate reaches 120 while drawing is still at 60.
            // Going from 120 to 60, the other branch takes drawing down to 60 while updates are
            // still at 120.
            FlxG::setUpdateFramerate(framerate);
            FlxG::setDrawFramerate(framerate);
        } else {
            FlxG::setDrawFramerate(framerate);
            FlxG::setUpdateFramerate(framerate);
        }
    }
    load(data, "camZooms", camZooms);
    load(data, "hideHud", hideHud);
    // Both ends count as valid, so 500 is kept, while 501 or -1 gives the default of 0.
    loadNumber(data, "noteOffset", noteOffset, DEFAULT_NOTE_OFFSET, 0, 500);
    load(data, "arrowHSV", arrowHSV);
    load(data, "ghostTapping", ghostTapping);
    load(data, "timeBarType", timeBarType);
    load(data, "scoreZoom", scoreZoom);
    load(data, "noReset", noReset);
    loadNumber(data, "healthBarAlpha", healthBarAlpha, DEFAULT_HEALTH_BAR_ALPHA, 0, 1);
    load(data, "comboOffset", comboOffset);
    // The bounds of the option rows that set them.
    loadNumber(data, "ratingOffset", ratingOffset, DEFAULT_RATING_OFFSET, -30, 30);
    loadNumber(data, "sickWindow", sickWindow, DEFAULT_SICK_WINDOW, 15, 45);
    loadNumber(data, "goodWindow", goodWindow, DEFAULT_GOOD_WINDOW, 15, 90);
    loadNumber(data, "badWindow", badWindow, DEFAULT_BAD_WINDOW, 15, 135);
    loadNumber(data, "safeFrames", safeFrames, DEFAULT_SAFE_FRAMES, 2, 10);
    load(data, "controllerMode", controllerMode);
    loadNumber(data, "hitsoundVolume", hitsoundVolume, DEFAULT_HITSOUND_VOLUME, 0, 1);
    load(data, "pauseMusic", pauseMusic);

    // Merged name by name: a store that holds only the song speed leaves the other eight modifiers
    // at their present values. Names the defaults do not have are added as well.
    if (auto settings = stored(data, "gameplaySettings"); settings && settings->isObject()) {
        for (const auto& [name, value] : *settings->objectPtr()) loadGameplaySetting(name, value);
    }
    // Volume and mute have no member here; they go straight to the sound front end, and are left
    // alone when nothing is stored.
    if (auto volume = stored(data, "volume")) FlxG::sound.setVolume(volume->toFloat());
    if (auto mute = stored(data, "mute")) FlxG::sound.setMuted(mute->toBool());

    FlxSave controls;
    const bool bound = controls.bind(CONTROLS_SAVE, SAVE_PATH);
    // Copied before the result of the bind is tested, so the problem is kept even when binding
    // failed.
    controlsLoadProblem = controls.lastLoadProblem;
    if (bound) {
        if (auto binds = stored(controls.data, "customControls"); binds && binds->isObject()) {
            // Replaces only the actions found in the save, so an action the save does not name
            // keeps its present keys. The new lists are not those defaultKeys may hold, so a
            // default set taken earlier stays unchanged.
            for (auto& [action, keys] : keyMapOf(*binds)) keyBinds[action] = keys;
            // Has to follow the merge, because it reads keyBinds. Without stored binds it is not
            // called from here.
            reloadControls();
        }
    }
}

// Call this after any change to keyBinds: the volume keys are copies, and go on holding the old
// codes until it runs. Player 1 may not exist yet, in which case only the volume keys are set.
void ClientPrefs::reloadControls() {
    if (PlayerSettings::player1)
        PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::Solo, true);
    auto keysOf = [](const char* action) {
        // Uses find because operator[] would add an empty entry to keyBinds for an action that is
        // not there. A missing action gives no keys.
        auto found = keyBinds.find(action);
        return found == keyBinds.end() ? std::vector<int>{} : copyKey(found->second);
    };
    // Empty slots are already gone here: the default {48, -1} arrives as {48}.
    TitleState::muteKeys = keysOf("volume_mute");
    TitleState::volumeDownKeys = keysOf("volume_down");
    TitleState::volumeUpKeys = keysOf("volume_up");
    // These read the title screen's lists, so they must come after the three lines above.
    FlxG::sound.muteKeys = TitleState::muteKeys;
    FlxG::sound.volumeDownKeys = TitleState::volumeDownKeys;
    FlxG::sound.volumeUpKeys = TitleState::volumeUpKeys;
}

// Option pages and scripts reach the preferences by name.
REFLECT_STATICS(ClientPrefsStatics, "ClientPrefs") {
    // Registered by address, so the table refers to the live members and holds no values of its
    // own. The lists and maps further down need conversion and are properties instead.
    s.field("downScroll", &ClientPrefs::downScroll);
    s.field("middleScroll", &ClientPrefs::middleScroll);
    s.field("showFPS", &ClientPrefs::showFPS);
    s.field("flashing", &ClientPrefs::flashing);
    s.field("globalAntialiasing", &ClientPrefs::globalAntialiasing);
    s.field("noteSplashes", &ClientPrefs::noteSplashes);
    s.field("lowQuality", &ClientPrefs::lowQuality);
    s.field("framerate", &ClientPrefs::framerate);
    s.field("camZooms", &ClientPrefs::camZooms);
    s.field("noteOffset", &ClientPrefs::noteOffset);
    s.field("hideHud", &ClientPrefs::hideHud);
    s.field("imagesPersist", &ClientPrefs::imagesPersist);
    s.field("ghostTapping", &ClientPrefs::ghostTapping);
    s.field("timeBarType", &ClientPrefs::timeBarType);
    s.field("scoreZoom", &ClientPrefs::scoreZoom);
    s.field("noReset", &ClientPrefs::noReset);
    s.field("healthBarAlpha", &ClientPrefs::healthBarAlpha);
    s.field("ratingOffset", &ClientPrefs::ratingOffset);
    s.field("sickWindow", &ClientPrefs::sickWindow);
    s.field("goodWindow", &ClientPrefs::goodWindow);
    s.field("badWindow", &ClientPrefs::badWindow);
    s.field("safeFrames", &ClientPrefs::safeFrames);
    s.field("gameplaySettings", &ClientPrefs::gameplaySettings);
    s.field("controllerMode", &ClientPrefs::controllerMode);
    s.field("hitsoundVolume", &ClientPrefs::hitsoundVolume);
    s.field("pauseMusic", &ClientPrefs::pauseMusic);
    s.field("coineffects", &ClientPrefs::coineffects);
    s.field("cursing", &ClientPrefs::cursing);
    s.field("violence", &ClientPrefs::violence);
    s.field("idioma", &ClientPrefs::idioma);
    s.property(
        "arrowHSV",
        [] {
            // Each read builds new lists. A script that edits the result changes only its own
            // copy, and has to assign the whole list back for the colours to change.
            Dynamic hsv = Dynamic::array();
            for (const auto& lane : ClientPrefs::arrowHSV) hsv.push(intList(lane));
            return hsv;
        },
        [](const Dynamic& v) {
            // Wraps the value in a one-key object so that it takes the same path as a stored one,
            // with the same limits: a hue of 200 becomes 0, and a null or a value that is no array
            // changes nothing.
            load(Dynamic::object({{"arrowHSV", v}}), "arrowHSV", ClientPrefs::arrowHSV);
        });
    // Reads give a new list here too, so a change has to be assigned back as a whole.
    s.property(
        "comboOffset", [] { return intList(ClientPrefs::comboOffset); },
        [](const Dynamic& v) { ClientPrefs::comboOffset = toIntList(v); });
    // Read as action name to key codes; a write replaces the whole map (anything but an object, and
    // for defaultKeys null, is refused).
    s.property(
        "keyBinds", [] { return bindingMap(); },
        [](const Dynamic& v) {
            if (!v.isObject()) return false;
            // Unlike loadPrefs, this does not merge: an action left out of the new map is gone,
            // and reloadControls then finds no keys for it. The controls are not reloaded here, so
            // the caller has to see to that.
            ClientPrefs::keyBinds = keyMapOf(v);
            return true;
        });
    // Reads as null while no default set has been taken.
    s.property(
        "defaultKeys",
        [] { return ClientPrefs::defaultKeys ? bindingMap(*ClientPrefs::defaultKeys) : Dynamic(); },
        [](const Dynamic& v) {
            if (v.isNull()) {
                ClientPrefs::defaultKeys.reset();
                return true;
            }
            if (!v.isObject()) return false;
            // These lists are new and not shared with keyBinds, unlike those loadDefaultKeys
            // takes, so later edits to a binding do not show in them.
            ClientPrefs::defaultKeys = std::make_unique<ClientPrefs::KeyMap>(keyMapOf(v));
            return true;
        });
}
