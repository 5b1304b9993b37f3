#pragma once
// The screen switch helper: every switch into a song, the options, an editor, or back to a menu
// passes its new screen through getNextState, which picks the asset library of the next level and
// may stop the menu music. It loads nothing itself and hands its argument back unchanged.

#include "core/Ref.h"

#include <string>

class LoadingState {
public:
    template <typename T>
    static Ref<T> getNextState(Ref<T> target, bool stopMusic = false) {
        prepareNextState(stopMusic);
        return target;
    }

    // The work of getNextState: takes (and clears) StageData.forceNextDirectory, makes it the
    // current level when non-empty (else "shared"), traces the choice and optionally stops the music.
    // Returns the library chosen.
    static std::string prepareNextState(bool stopMusic);
};
