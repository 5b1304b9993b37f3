#pragma once
// The screen switch helper and the loading screen.
//
// Every switch into a song, the options, an editor, or back to a menu passes its new screen through
// getNextState, which picks the asset library of the next level and may stop the menu music. It
// loads nothing itself and hands its argument back unchanged; loadAndSwitchState also switches.
//
// The screen itself (a picture and a filling bar while the libraries and the song's tracks load, then
// the target) is complete but nothing opens it: libraries are plain folders here, so there is nothing
// to wait for.

#include "app/MusicBeatState.h"

#include "core/Ref.h"

#include <memory>
#include <string>

class FlxSprite;
class MultiCallback;

class LoadingState : public MusicBeatState {
public:
    template <typename T>
    static Ref<T> getNextState(Ref<T> target, bool stopMusic = false) {
        prepareNextState(stopMusic);
        return target;
    }
    template <typename T>
    static void loadAndSwitchState(Ref<T> target, bool stopMusic = false) {
        MusicBeatState::switchState(getNextState(std::move(target), stopMusic));
    }

    // The work of getNextState: takes (and clears) StageData.forceNextDirectory, makes it the
    // current level when non-empty (else "shared"), traces the choice and optionally stops the music.
    // Returns the library chosen.
    static std::string prepareNextState(bool stopMusic);

    LoadingState(Ref<FlxState> target, bool stopMusic, std::string directory);
    ~LoadingState() override;

    Ref<FlxState> target;
    bool stopMusic = false;
    std::string directory;
    std::unique_ptr<MultiCallback> callbacks;
    double targetShit = 0;
    Ref<FlxSprite> funkay;
    Ref<FlxSprite> loadBar;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "LoadingState"; }

    // A library is a folder: one that exists needs no loading; an unknown one is traced and counts
    // as loaded.
    void checkLibrary(const std::string& library);
    // Loads the track at `path` unless the sound cache holds it; a failed load still counts.
    void checkLoadSong(const std::string& path);
    void onLoad();

    // The instrumental and vocal track files of PlayState.SONG.
    static std::string getSongPath();
    static std::string getVocalPath();
};
