/*
 * Gives the game's settings their starting values as static members and builds the starting key
 * bindings. Each action name maps to a shared list of two key codes, with -1 for an unused slot.
 * keyBinds is filled during static initialisation, while defaultKeys stays null until
 * loadDefaultKeys() runs. The copyKey() overloads turn a stored list into a separate one without
 * the unused slots.
 */
#include "ClientPrefs.h"

bool ClientPrefs::downScroll = false;
bool ClientPrefs::middleScroll = false;
bool ClientPrefs::showFPS = true;
bool ClientPrefs::flashing = true;
bool ClientPrefs::globalAntialiasing = true;
bool ClientPrefs::noteSplashes = true;
bool ClientPrefs::lowQuality = false;
int ClientPrefs::framerate = 60;
bool ClientPrefs::camZooms = true;
int ClientPrefs::noteOffset = 0;
bool ClientPrefs::hideHud = false;
std::vector<std::vector<int>> ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
bool ClientPrefs::imagesPersist = false;
bool ClientPrefs::ghostTapping = true;
std::string ClientPrefs::timeBarType = "Time Left";
bool ClientPrefs::scoreZoom = true;
bool ClientPrefs::noReset = false;
double ClientPrefs::healthBarAlpha = 1;
std::vector<int> ClientPrefs::comboOffset = {0, 0, 0, 0};
int ClientPrefs::ratingOffset = 0;
int ClientPrefs::sickWindow = 45;
int ClientPrefs::goodWindow = 90;
int ClientPrefs::badWindow = 135;
double ClientPrefs::safeFrames = 10;
bool ClientPrefs::controllerMode = false;
double ClientPrefs::hitsoundVolume = 0;
std::string ClientPrefs::pauseMusic = "Tea Time";
bool ClientPrefs::coineffects = true;
bool ClientPrefs::cursing = true;
bool ClientPrefs::violence = true;
std::string ClientPrefs::idioma = "English";

// Runs during static initialisation, so defaultKeyBinds() must not come to rely on statics that
// may not be initialised yet.
ClientPrefs::KeyMap ClientPrefs::keyBinds = ClientPrefs::defaultKeyBinds();
std::unique_ptr<ClientPrefs::KeyMap> ClientPrefs::defaultKeys;

ClientPrefs::KeyMap ClientPrefs::defaultKeyBinds() {
    constexpr int NONE = -1;
    // Each call allocates its own list, so note_left and ui_left start with equal keys but
    // changing one leaves the other alone.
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

// Takes keyBinds as it stands at the call, so a later call replaces the earlier map, changed
// bindings included. Putting a new list into keyBinds afterwards leaves the old one here.
void ClientPrefs::loadDefaultKeys() {
    // A new map holding the very same lists: editing a list in place shows in both.
    defaultKeys = std::make_unique<KeyMap>(keyBinds);
}

// Order and duplicates are kept: {82, -1} gives {82}, and {-1, -1} gives an empty list.
std::vector<int> ClientPrefs::copyKey(const std::vector<int>& keys) {
    std::vector<int> copy;
    for (int key : keys) {
        if (key != -1) copy.push_back(key);
    }
    return copy;
}

// A null list gives an empty result instead of being dereferenced.
std::vector<int> ClientPrefs::copyKey(const KeyList& keys) {
    return keys ? copyKey(*keys) : std::vector<int>{};
}
