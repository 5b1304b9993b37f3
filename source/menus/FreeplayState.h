#pragma once
// The free-play menu. Only its statics live here so far; the menu fills in the class.

#include <string>

class FreeplayState {
public:
    // Sets the play screen's song request as the menu does on accept: the default difficulties, free
    // play, and the chart of `songName` at `difficulty` in PlayState::SONG. Returns "" when the chart
    // loaded, else why not (a refused name, or no chart at that difficulty).
    static std::string requestSong(const std::string& songName, int difficulty);

    // The chosen player outfit, 0 to 4 (0 = the default outfit).
    static int bfType;
};
