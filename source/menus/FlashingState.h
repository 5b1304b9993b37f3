#pragma once
// The warning shown once before the title on a first start: the game's effects may slow some
// computers down. ENTER switches the coin effects off and saves the preferences (so the warning does
// not come back); ESCAPE leaves without saving (it comes back on the next start). Either way a new
// title screen follows, without fades.

#include "app/MusicBeatState.h"

class FlxText;

class FlashingState : public MusicBeatState {
public:
    // The warning was answered in this run; the title does not show it again.
    static bool leftState;

    Ref<FlxText> warnText;

    void create() override;
    void update(double elapsed) override;
    std::string_view className() const override { return "FlashingState"; }

    static const char* const WARNING;
};
