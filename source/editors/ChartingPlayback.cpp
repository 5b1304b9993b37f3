// The editor's instrumental and vocals, and the sample data the waveform reads.
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "play/Conductor.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "sound/AudioBuffer.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUINumericStepper.h"

namespace {

// The song key comes from the song-name input: a name the checker refuses names no file at all.
bool songKeySafe(const std::string& key) {
    return NameChecker::isSafe(key);
}

} // namespace

void ChartingState::loadSong() {
    if (FlxG::sound.music) FlxG::sound.music->stop();
    // The old vocals go first: a reload must not leave a track playing out of reach.
    if (vocals) {
        vocals->stop();
        FlxG::sound.list.remove(vocals, true);
    }
    Ref<Sound> file =
        songKeySafe(currentSongName) ? Paths::returnSound("songs", currentSongName + "/Voices") : nullptr;
    vocals = make<FlxSound>();
    if (file) {
        vocals->loadEmbedded(file);
        FlxG::sound.list.add(vocals);
    }
    generateSong();
    if (FlxG::sound.music) FlxG::sound.music->pause();
    Conductor::songPosition = sectionStartTime();
    if (FlxG::sound.music) FlxG::sound.music->setTime(Conductor::songPosition);
}

void ChartingState::generateSong() {
    Ref<Sound> inst =
        songKeySafe(currentSongName) ? Paths::returnSound("songs", currentSongName + "/Inst") : nullptr;
    if (inst) {
        FlxG::sound.playMusic(inst, 0.6);
    } else if (FlxG::sound.music) {
        FlxG::sound.music->stop();
    }
    if (!FlxG::sound.music) return;
    if (instVolume) FlxG::sound.music->setVolume(instVolume->getValue());
    if (check_mute_inst && check_mute_inst->getChecked()) FlxG::sound.music->setVolume(0);
    FlxG::sound.music->onComplete = [this] {
        FlxG::sound.music->pause();
        Conductor::songPosition = 0;
        if (vocals) {
            vocals->pause();
            vocals->setTime(0);
        }
        changeSection();
        curSection = 0;
        updateGrid();
        updateSectionUI();
        if (vocals) vocals->play();
    };
}

int ChartingState::recalculateSteps(double add) {
    TempoChange lastChange;
    const double time = FlxG::sound.music ? FlxG::sound.music->time() : 0;
    for (const TempoChange& change : Conductor::bpmChangeMap)
        if (time > change.songTime) lastChange = change;
    curStep =
        lastChange.stepTime + int(std::floor((time - lastChange.songTime + add) / Conductor::stepCrochet));
    updateBeat();
    return curStep;
}

void ChartingState::loadAudioBuffer() {
    const char* modSuffix[2] = {"/Inst.ogg", "/Voices.ogg"};
    const char* assetSuffix[2] = {"/Inst.", "/Voices."};
    for (int k = 0; k < 2; k++) {
        audioBuffers[k] = nullptr;
        if (!songKeySafe(currentSongName)) continue;
        const std::string modPath = Paths::modFolders("songs/" + currentSongName + modSuffix[k]);
        if (Paths::existsOnDisk(modPath)) {
            audioBuffers[k] = AudioBuffer::fromFile(Paths::diskPath(modPath));
            continue;
        }
        const std::string id = Paths::getPath(currentSongName + assetSuffix[k] + "ogg", "SOUND", "songs");
        if (Paths::assetExists(id))
            audioBuffers[k] = AudioBuffer::fromFile(Paths::diskPath(Paths::assetFilePath(id)));
    }
}

void ChartingState::updateWaveform() {}
