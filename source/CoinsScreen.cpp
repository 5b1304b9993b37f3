#include "CoinsScreen.h"

#include "LoadingState.h"
#include "MusicBeatState.h"
#include "PlayState.h"
#include "TitleState.h"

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
        MusicBeatState::switchState(LoadingState::getNextState(make<PlayState>()));
        return;
    }
    // The story menu and free play are not built yet: both lead to the first screen.
    MusicBeatState::switchState(make<TitleState>());
}
