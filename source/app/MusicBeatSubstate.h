#pragma once
// The base of every overlay: the same step and beat tracking as a screen, with the overlay's own
// clock (tempo changes strictly before the position count, no note offset) and beatHit only.

#include "core/FlxSubState.h"

class Controls;

class MusicBeatSubstate : public FlxSubState {
public:
    MusicBeatSubstate();

    int curStep = 0;
    int curBeat = 0;
    double lastStep = 0;
    double lastBeat = 0;

    Controls* controls() const;

    void update(double elapsed) override;
    virtual void beatHit() {}

    std::string_view className() const override { return "MusicBeatSubstate"; }

    static int stepAtSongPosition();

protected:
    void updateCurStep();
    void updateBeat();
};
