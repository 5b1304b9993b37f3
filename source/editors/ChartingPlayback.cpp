// The editor's instrumental and vocals, and the sample data the waveform reads.
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "play/Conductor.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/BitmapData.h"
#include "sound/AudioBuffer.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUINumericStepper.h"

#include <cmath>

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
    // The buffers share the decoded tracks the mixer plays (the mod's file first, then the asset),
    // so each file is decoded once per opening rather than once more for the waveform.
    const char* track[2] = {"/Inst", "/Voices"};
    for (int k = 0; k < 2; k++) {
        audioBuffers[k] = nullptr;
        if (!songKeySafe(currentSongName)) continue;
        if (Ref<Sound> sound = Paths::returnSound("songs", currentSongName + track[k]))
            audioBuffers[k] = AudioBuffer::fromSound(*sound);
    }
}

void ChartingState::updateWaveform() {
    if (!waveformSprite || !gridBG) return;
    if (waveformPrinted) {
        // The sprite's own graphic is cleared in place while it has the grid's size; a new one is
        // made (already clear) only when the grid's height changed. At the deepest zoom it is 39 MB.
        const int width = GRID_SIZE * 8, height = std::max(1, int(gridBG->height));
        Ref<BitmapData> old = waveformSprite->getPixels();
        if (old && old->width == width && old->height == height) {
            old->fillRect(FlxRect(0, 0, width, height), 0x00FFFFFF);
        } else {
            waveformSprite->makeGraphic(width, height, 0x00FFFFFF, true);
            dropWhenUnused(*waveformSprite);
        }
    }
    waveformPrinted = false;

    const int track = waveformUseInstrumental && waveformUseInstrumental->getChecked() ? 0 : 1;
    if (!waveformEnabled || !waveformEnabled->getChecked() || !audioBuffers[track]) return;
    const AudioBuffer& buffer = *audioBuffers[track];
    Ref<BitmapData> pixels = waveformSprite->getPixels();
    if (!pixels) return;

    const double sampleMult = buffer.sampleRate / 44100.0;
    const double start = sectionStartTime() * 44.0875 * sampleMult;
    // A section before the data, or a rate of 0, draws nothing rather than a cast out of range.
    if (!std::isfinite(start) || start < 0) return;
    int64_t index = int64_t(start);
    const double steps = currentSection()["lengthInSteps"].toFloat();
    const int drawSteps = std::isfinite(steps) && steps >= 1 ? int(steps) : 16;
    const double rowFrames = drawSteps * Conductor::stepCrochet * 1.1 * sampleMult * 0.0625 / zoomFactor();
    const int64_t samplesPerRow =
        std::isfinite(rowFrames) && rowFrames >= 1 ? int64_t(std::min(rowFrames, 1e15)) : 1;

    const std::vector<uint8_t>& bytes = buffer.data;
    const int64_t byteCount = int64_t(bytes.size());
    // Bytes past the end of the data read as 0.
    auto byteAt = [&](int64_t at) -> unsigned { return at >= 0 && at < byteCount ? bytes[size_t(at)] : 0; };
    double min = 0, max = 0;
    int row = 0;
    // Past the end of the data every row would have zero width: the trace ends there.
    while (index < byteCount - 1 && index * 4 < byteCount) {
        double v = double(byteAt(index * 4) | (byteAt(index * 4 + 1) << 8));
        if (v > 32767.5) v -= 65535;
        const double sample = v / 65535;
        if (sample > 0) {
            max = std::max(max, sample);
        } else if (sample < 0) {
            min = std::min(min, sample);
        }
        if (index % samplesPerRow == 0) {
            const double left = std::abs(min * GRID_SIZE * 8), right = max * GRID_SIZE * 8;
            pixels->fillRect(FlxRect(std::trunc(GRID_SIZE * 4 - left), row, left + right, 1), 0xFF0000FF);
            ++row;
            min = max = 0;
            if (row > gridBG->height) break;
        }
        ++index;
    }
    waveformPrinted = true;
}
