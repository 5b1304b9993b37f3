#pragma once
// The overlay the play screen opens when the player pauses: resume, restart, another difficulty or
// leave; in charting mode also skip to a time, end the song and the practice and botplay toggles.
// Looping pause music fades in under the menu.

#include "app/MusicBeatSubstate.h"

#include "core/Ref.h"

#include <string>
#include <vector>

class Alphabet;
class FlxSound;
class FlxText;
template <typename T>
class FlxTypedGroup;

class PauseSubState : public MusicBeatSubstate {
public:
    // The position is the player character's on screen; the menu does not use it.
    PauseSubState(double x, double y);

    // The pause music's key; empty means the pause-music preference chooses it.
    static std::string songName;

    Ref<FlxTypedGroup<Alphabet>> grpMenuShit;
    std::vector<std::string> menuItems;
    std::vector<std::string> menuItemsOG;
    std::vector<std::string> difficultyChoices;
    int curSelected = 0;
    Ref<FlxSound> pauseMusic;
    Ref<FlxText> practiceText;
    Ref<FlxText> skipTimeText;
    Ref<Alphabet> skipTimeTracker;
    double curTime = 0;
    double holdTime = 0;

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "PauseSubState"; }

    void changeSelection(int change = 0);
    void regenMenu();
    void updateSkipTextStuff();
    void updateSkipTimeText();
    // The entry of the shown list under the selection, "" when none.
    std::string selectedItem() const;

    // Restarts the play screen; without the wipe when `noTrans`.
    static void restartSong(bool noTrans = false);
    // The menu a song is left for (the story menu in story mode, else free play) and its music: the
    // one place the pause's "Exit to menu" and a script's exitSong leave a song.
    static void switchToMenu();
};
