#pragma once
// The Gameplay page: input mode, scroll direction, ghost tapping, the reset key, the hit sound and
// the timing windows.

#include "menus/BaseOptionsMenu.h"

class GameplaySettingsSubState : public BaseOptionsMenu {
public:
    GameplaySettingsSubState();
    std::string_view className() const override { return "GameplaySettingsSubState"; }
};
