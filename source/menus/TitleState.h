#pragma once
// The first screen. For now it finishes the start-up set-up (caches, mod folder, players, save
// store, preferences, scores, presence) and shows a plain screen; accept opens the first song of the
// first week in free play, until the menus exist.

#include "app/MusicBeatState.h"

#include <vector>

class FlxText;

class TitleState : public MusicBeatState {
public:
    // Key codes handed to the sound system; rebuilt from the bindings by ClientPrefs.reloadControls.
    static std::vector<int> muteKeys;
    static std::vector<int> volumeDownKeys;
    static std::vector<int> volumeUpKeys;

    void create() override;
    void update(double elapsed) override;
    // Opens the play screen on the first song of the first week, as free play would; false (and a
    // trace) when no week lists a playable song.
    static bool playFirstSong();
    std::string_view className() const override { return "TitleState"; }

    Ref<FlxText> titleText;
    Ref<FlxText> promptText;

private:
    bool leaving = false;
};
