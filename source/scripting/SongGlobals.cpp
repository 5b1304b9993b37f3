/*
 * Hands a song's values to a host's setter as a snapshot: a host has to set a value again when it
 * changes later.
 */
#include "scripting/SongGlobals.h"

#include "content/ClientPrefs.h"
#include "play/Conductor.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

namespace SongGlobals {

void setOn(const Setter& set) {
    // Both bpm and scrollSpeed come from the chart, while curBpm comes from the conductor and can
    // differ from the chart's.
    const Dynamic& song = PlayState::SONG;
    set("curBpm", Conductor::bpm);
    set("bpm", song["bpm"]);
    set("scrollSpeed", song["speed"]);
    set("crochet", Conductor::crochet);
    set("stepCrochet", Conductor::stepCrochet);
    set("songLength", FlxG::sound.music ? FlxG::sound.music->length() : 0.0);
    set("songName", song["song"]);
    set("screenWidth", FlxG::width);
    set("screenHeight", FlxG::height);
    // The lane number ends each name, from defaultPlayerStrumX0 to defaultPlayerStrumX3.
    for (int lane = 0; lane < 4; ++lane) {
        const std::string i = std::to_string(lane);
        set("defaultPlayerStrumX" + i, 0);
        set("defaultPlayerStrumY" + i, 0);
        set("defaultOpponentStrumX" + i, 0);
        set("defaultOpponentStrumY" + i, 0);
    }
    set("downscroll", ClientPrefs::downScroll);
    set("middlescroll", ClientPrefs::middleScroll);
}

} // namespace SongGlobals
