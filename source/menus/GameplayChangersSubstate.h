#pragma once
// The gameplay modifiers overlay. Not built yet: an empty overlay that closes on BACK, so the menu
// that opened it refreshes as it would after a change.

#include "app/MusicBeatSubstate.h"

class GameplayChangersSubstate : public MusicBeatSubstate {
public:
    void create() override;
    void update(double elapsed) override;
    std::string_view className() const override { return "GameplayChangersSubstate"; }
};
