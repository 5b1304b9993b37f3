#include "menus/LoadingState.h"

#include "content/Paths.h"
#include "content/StageData.h"
#include "core/FlxG.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Trace.h"

std::string LoadingState::prepareNextState(bool stopMusic) {
    std::string library = "shared";
    // Consumed on every call, so one stage's request is honoured by exactly one switch.
    std::optional<std::string> requested = std::move(StageData::forceNextDirectory);
    StageData::forceNextDirectory.reset();
    if (requested && !requested->empty()) library = *requested;
    Paths::setCurrentLevel(library);
    trace("Setting asset folder to " + library);
    if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
    return library;
}
