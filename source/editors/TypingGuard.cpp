/*
 * Switches the engine's volume keys off or back on by overwriting all three key lists, so repeated
 * calls with the same argument change nothing further.
 */
#include "editors/TypingGuard.h"

#include "menus/TitleState.h"

#include "sound/FlxSoundFrontEnd.h"

void TypingGuard::setTyping(bool typing) {
    if (typing) {
        FlxG::sound.muteKeys.clear();
        FlxG::sound.volumeDownKeys.clear();
        FlxG::sound.volumeUpKeys.clear();
    } else {
        FlxG::sound.muteKeys = TitleState::muteKeys;
        FlxG::sound.volumeDownKeys = TitleState::volumeDownKeys;
        FlxG::sound.volumeUpKeys = TitleState::volumeUpKeys;
    }
}
