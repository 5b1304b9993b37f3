#pragma once
// Values that are configuration rather than preferences: ids and addresses of outside services, and
// the build target that scripts see.
// Each has a build-time default that an environment variable of the same name overrides at run time.
// An empty setting switches its feature off quietly; a secret one is never traced, shown or saved.

#include <string>

namespace Settings {
std::string get(const char* name);
std::string discordAppId();
std::string gamejoltApiUrl();
std::string gamejoltGameId();
std::string gamejoltPrivateKey(); // secret
// The platform scripts are told they run on ("windows" unless the build or the run says otherwise).
std::string buildTarget();
std::string authorHandle();
// The song id (lower case) whose cutscene box plays the music "Lunchbox"; empty: none does.
std::string dialogueLunchboxSong();
} // namespace Settings
