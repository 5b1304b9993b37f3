#pragma once
// The free-play menu. Only its statics live here so far; the menu fills in the class.

#include <string>

class FreeplayState {
public:
    // Sets the play screen's song request as the menu does on accept: the default difficulties, free
    // play, and the chart of `songName` at `difficulty` in PlayState::SONG. Returns "" when the chart
    // loaded, else why not (a refused name, or no chart at that difficulty).
    static std::string requestSong(const std::string& songName, int difficulty);
    // requestSong, then the switch into the song through the loading step (which picks the stage's
    // asset library and stops the menu music), as the menu does on accept. Every road into a song
    // that a player or a replay takes goes through here. Returns requestSong's answer; no switch
    // when it is not "".
    static std::string playSong(const std::string& songName, int difficulty);

    // The chosen player outfit, 0 to 4 (0 = the default outfit).
    static int bfType;
};
