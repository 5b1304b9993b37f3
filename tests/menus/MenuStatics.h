#pragma once
// Puts back the statics that the menus keep across visits, so every menu test starts as a fresh
// process would.

#include "app/GameStatics.h"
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

#include "support/EarlierSave.h"

#include <string>
#include <utility>
#include <vector>

inline void resetMenuStatics() {
    GameStatics::reset();
    // Beyond a fresh program's state: no freeplay voices left playing, and the difficulty list the
    // menus read before any week has loaded its own.
    FreeplayState::destroyFreeplayVocals();
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
}

// Writes keys into the main save store as an earlier run would have left them, then makes the
// players and binds the store as the title screen does before any menu opens.
inline void saveBeforeStart(const std::vector<std::pair<std::string, Dynamic>>& entries) {
    if (!writeEarlierSave(entries)) return;
    PlayerSettings::init();
    FlxG::save.bind("zardle", "dorrimew");
}
