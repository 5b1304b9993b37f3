#pragma once
// The Visuals and UI page: splashes, HUD, the time bar, flashing lights, coin effects, zooms, the
// health bar's transparency, the frame counter and the pause music (heard at once while choosing).

#include "menus/BaseOptionsMenu.h"

class VisualsUISubState : public BaseOptionsMenu {
public:
    VisualsUISubState();
    std::string_view className() const override { return "VisualsUISubState"; }

    bool changedMusic = false;

    void onChangeFPSCounter();
    void onChangePauseMusic();
    void destroy() override;
};
