/*
 * Looks up configuration by name, taking the environment variable first and the build-time default
 * when it is unset. The environment is read again on each call and nothing is cached.
 */
#include "app/Settings.h"

#include <cstdlib>
#include <cstring>

namespace Settings {

namespace {
std::string fromEnvOr(const char* name, const char* fallback) {
    // The result is copied into a string at once, because later environment calls may change the
    // storage behind the pointer. A variable that is set but empty still counts as set, so it
    // replaces the default with an empty string.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string(fallback);
}
} // namespace

// Names match exactly, case included, and must not be null.
std::string get(const char* name) {
    if (std::strcmp(name, "DISCORD_APP_ID") == 0) return discordAppId();
    if (std::strcmp(name, "GAMEJOLT_API_URL") == 0) return gamejoltApiUrl();
    if (std::strcmp(name, "GAMEJOLT_GAME_ID") == 0) return gamejoltGameId();
    if (std::strcmp(name, "GAMEJOLT_PRIVATE_KEY") == 0) return gamejoltPrivateKey();
    if (std::strcmp(name, "BUILD_TARGET") == 0) return buildTarget();
    if (std::strcmp(name, "AUTHOR_HANDLE") == 0) return authorHandle();
    if (std::strcmp(name, "DIALOGUE_LUNCHBOX_SONG") == 0) return dialogueLunchboxSong();
    if (std::strcmp(name, "GAMEJOLT_TROPHY_SHOP_OUTFITS") == 0)
        return fromEnvOr(name, VELMORA_DEFAULT_GAMEJOLT_TROPHY_SHOP_OUTFITS);
    if (std::strcmp(name, "GAMEJOLT_TROPHY_SHOP_SONGS") == 0)
        return fromEnvOr(name, VELMORA_DEFAULT_GAMEJOLT_TROPHY_SHOP_SONGS);
    if (std::strcmp(name, "GAMEJOLT_TROPHY_SHOP_SECRET") == 0)
        return fromEnvOr(name, VELMORA_DEFAULT_GAMEJOLT_TROPHY_SHOP_SECRET);
    // A name with no branch above is still read from the environment, and gives an empty string
    // when it is unset there.
    return fromEnvOr(name, "");
}

std::string discordAppId() {
    return fromEnvOr("DISCORD_APP_ID", VELMORA_DEFAULT_DISCORD_APP_ID);
}
std::string gamejoltApiUrl() {
    return fromEnvOr("GAMEJOLT_API_URL", VELMORA_DEFAULT_GAMEJOLT_API_URL);
}
std::string gamejoltGameId() {
    return fromEnvOr("GAMEJOLT_GAME_ID", VELMORA_DEFAULT_GAMEJOLT_GAME_ID);
}
std::string gamejoltPrivateKey() {
    return fromEnvOr("GAMEJOLT_PRIVATE_KEY", VELMORA_DEFAULT_GAMEJOLT_PRIVATE_KEY);
}
std::string dialogueLunchboxSong() {
    return fromEnvOr("DIALOGUE_LUNCHBOX_SONG", VELMORA_DEFAULT_DIALOGUE_LUNCHBOX_SONG);
}

std::string buildTarget() {
    return fromEnvOr("BUILD_TARGET", VELMORA_DEFAULT_BUILD_TARGET);
}

std::string authorHandle() {
    return fromEnvOr("AUTHOR_HANDLE", VELMORA_DEFAULT_AUTHOR_HANDLE);
}

} // namespace Settings
