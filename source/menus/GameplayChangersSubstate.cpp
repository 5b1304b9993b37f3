#include "menus/GameplayChangersSubstate.h"

#include "content/Paths.h"
#include "controls/Controls.h"

#include "core/FlxG.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Trace.h"

void GameplayChangersSubstate::create() {
    MusicBeatSubstate::create();
    trace("GameplayChangersSubstate is not built yet");
}

void GameplayChangersSubstate::update(double elapsed) {
    if (controls() && controls()->BACK()) {
        FlxG::sound.play(Paths::sound("cancelMenu"));
        close();
    }
    MusicBeatSubstate::update(elapsed);
}
