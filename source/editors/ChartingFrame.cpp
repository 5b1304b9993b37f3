// The editor's frame: the song clock from the music, the title copied back, and the ways out.
#include "editors/ChartingState.h"
#include "editors/EditorPlayState.h"
#include "editors/MasterEditorMenu.h"
#include "menus/LoadingState.h"
#include "play/Conductor.h"

#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/FileReference.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxUIInputText.h"

void ChartingState::update(double elapsed) {
    if (saveFinished) {
        _file.reset();
        saveFinished = false;
    }
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
    if (UI_songTitle) _song["song"] = UI_songTitle->getText();
    if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        // Test play from the start of the current section.
        autosaveSong();
        LoadingState::loadAndSwitchState(make<EditorPlayState>(sectionStartTime()), false);
        return;
    }
    if (FlxG::keys.justPressed(FlxKey::BACKSPACE)) {
        MusicBeatState::switchState(make<MasterEditorMenu>());
        FlxG::mouse.visible = false;
        return;
    }
    MusicBeatState::update(elapsed);
}
