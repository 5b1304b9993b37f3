#pragma once
// The coin reward overlay opened at the end of a won song. The reward itself (counting and saving
// coins, the coin show) is not built yet: this overlay takes the song's judgement counters and hands
// the run over at once to what comes after the song.

#include "app/MusicBeatSubstate.h"

class CoinsScreen : public MusicBeatSubstate {
public:
    // x, y: the player character's screen position, where the reward will be shown.
    CoinsScreen(double x = 0, double y = 0);

    // The song earned no coins (read by the coin show on the stage).
    static bool lolnocoins;

    double rewardX = 0, rewardY = 0;

    void create() override;
    std::string_view className() const override { return "CoinsScreen"; }

    // What comes after the song: the closing dialogue of a story song, the next song of the week,
    // the story menu after a week (or a next chart that did not load), free play after its songs.
    static void handOver();
};
