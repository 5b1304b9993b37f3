#pragma once
// The game's state that outlives a screen, put back as a fresh program has it: the preferences,
// the play screen's statics (song, story run, counters), the conductor, the game-over names, the
// loaded week and score lists, the asset folder choice and the transition flags. The game's start-up,
// the replay runner, the benchmarks and the test program all begin from here, so one run never sees
// what an earlier one left behind. The content root (Paths::root) is where the game was started,
// not state, and stays.

class GameStatics {
public:
    static void reset();
};
