#include "rewards/CoinsScreen.h"

#include "app/MusicBeatState.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/StoryMenuState.h"
#include "play/PlayState.h"

#include "util/Trace.h"

bool CoinsScreen::lolnocoins = false;

CoinsScreen::CoinsScreen(double x, double y) : rewardX(x), rewardY(y) {}

void CoinsScreen::create() {
    MusicBeatSubstate::create();
    // The reward reads the song's counters once; the next song starts counting from zero.
    PlayState::resetJudgementCounters();
    PlayState::songMisses = 0;
    handOver();
    close();
}

void CoinsScreen::handOver() {
    if (PlayState::isStoryMode && PlayState::hasendingdialog) {
        // The play screen starts its closing dialogue on its next frame; that leads on from there.
        PlayState::endingintro = true;
        return;
    }
    if (PlayState::isStoryMode && !PlayState::storyPlaylist.empty()) {
        // A chart that did not load is null, or an empty record once something has indexed it.
        if (!PlayState::SONG.get("song").isNull()) {
            LoadingState::loadAndSwitchState(make<PlayState>());
            return;
        }
        // The next chart of the week did not load: the run cannot go on, so it ends here.
        trace("The next song of the week could not be loaded; leaving the week");
    }
    // Back to the menu the song came from. The week's last song ends in the story menu here (not
    // through the play screen's story exit, which would replay the finished song).
    if (PlayState::isStoryMode)
        LoadingState::loadAndSwitchState(make<StoryMenuState>(), false);
    else
        LoadingState::loadAndSwitchState(make<FreeplayState>(), false);
}
