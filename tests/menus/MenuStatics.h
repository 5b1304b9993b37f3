#pragma once
// Puts back the statics that the menus keep across visits, so every menu test starts as a fresh
// process would.

#include "content/CoolUtil.h"
#include "content/Paths.h"
#include "controls/PlayerSettings.h"
#include "menus/FlashingState.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"

#include <string>
#include <utility>
#include <vector>

inline void resetMenuStatics() {
    TitleState::initialized = false;
    TitleState::closedState = false;
    FlashingState::leftState = false;
    MainMenuState::firstStart = true;
    MainMenuState::finishedFunnyMove = false;
    FreeplayState::curSelected = 0;
    FreeplayState::lastDifficultyName = "";
    FreeplayState::bfType = 0;
    FreeplayState::canskincontinue = true;
    FreeplayState::destroyFreeplayVocals();
    StoryMenuState::curWeek = 0;
    StoryMenuState::lastDifficultyName = "";
    StoryMenuState::notransition = false;
    StoryMenuState::weekCompleted.clear();
    PlayState::SONG = Dynamic();
    PlayState::isStoryMode = false;
    PlayState::storyPlaylist.clear();
    PlayState::storyWeek = 0;
    PlayState::storyDifficulty = 1;
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    Paths::currentModDirectory = "";
}

// Writes keys into the main save store as an earlier run would have left them, then makes the
// players and binds the store as the title screen does before any menu opens.
inline void saveBeforeStart(const std::vector<std::pair<std::string, Dynamic>>& entries) {
    {
        FlxSave save;
        if (!save.bind("zardle", "dorrimew")) return;
        for (const auto& [key, value] : entries) save.data.set(key, value);
        save.flush();
        save.close();
        FlxSave::forgetStores();
    }
    PlayerSettings::init();
    FlxG::save.bind("zardle", "dorrimew");
}
