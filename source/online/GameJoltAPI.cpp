#include "online/GameJoltAPI.h"

#include "app/Settings.h"

#include "util/Std.h"
#include "util/Trace.h"

void GameJoltAPI::getTrophy(int trophyID) {
    trace("Game Jolt trophy " + std::to_string(trophyID) + " requested (no online client yet)");
}

void GameJoltAPI::getTrophyFromSetting(const char* settingName) {
    std::string value = Settings::get(settingName);
    if (value.empty()) return;
    if (auto id = Std::parseInt(value)) getTrophy(*id);
}

void GameJoltAPI::connect() {
    trace("Game Jolt client started (no online client yet)");
}

void GameJoltAPI::authDaUser(const std::string& userName, const std::string& token) {
    trace(userName.empty() || token.empty()
              ? std::string("Game Jolt sign-in skipped: no remembered login")
              : "Game Jolt sign-in of \"" + userName + "\" (no online client yet)");
}
