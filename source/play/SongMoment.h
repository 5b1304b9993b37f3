#pragma once
// The moments of single songs that the frame update runs after the chart events: one row per
// moment, keyed by the song's display name (compared exactly), in the order they run. Each row's
// function decides by the current step what, if anything, happens on this frame.
//
// Adding a moment: one row in SongMoment.cpp, its function beside it or in its mechanic's module,
// and one test row.

#include <span>

class PlayState;

struct SongMoment {
    const char* song;
    void (*run)(PlayState&);

    static std::span<const SongMoment> all();
    // Runs the rows of the screen's song, in table order.
    static void runAll(PlayState& play);
};
