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
