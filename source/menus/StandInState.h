#pragma once
// A screen whose real content is not built yet: it names itself (traced and on screen) so the road
// through the menus can be walked, and BACK returns to a new main menu.

#include "app/MusicBeatState.h"

#include <string>

class FlxText;

class StandInState : public MusicBeatState {
public:
    explicit StandInState(std::string screenName);

    void create() override;
    void update(double elapsed) override;
    std::string_view className() const override { return name; }

    const std::string name;
    Ref<FlxText> label;

private:
    bool leaving = false;
};
