/*
 * Drives one mixer voice per loaded sound and keeps the play state around it. Loading resets the
 * object, brings the data to the mixer's rate and adds the voice; play, resume and a seek while
 * playing all end in startVoice(). Game code may write the loop fields directly, and syncVoice()
 * carries them to the mixer at the next update or start. Ends come back through onVoiceEnded(),
 * where the run number filters out stale reports and the generation counter shows whether the
 * callback touched playback.
 */
#include "sound/FlxSound.h"

#include "sound/FlxSoundFrontEnd.h"
#include "sound/FlxSoundGroup.h"
#include "sound/Sound.h"
#include "sound/SoundMixer.h"
#include "tween/FlxTween.h"
#include "util/Reflection.h"

#include <algorithm>
#include <cmath>

namespace {

SoundMixer& mixer() {
    return FlxG::sound.mixer();
}

double framesToMs(double frames) {
    return frames * 1000.0 / FlxG::sound.sampleRate();
}
// Negative times become frame 0. At a rate of 44100, 500 ms is 22050 frames.
int64_t msToFrames(double ms) {
    return int64_t(std::llround(std::max(ms, 0.0) * FlxG::sound.sampleRate() / 1000.0));
}

} // namespace

// What scripts and property paths reach ("vocals.volume", "FlxG.sound.music.time").
REFLECT_CLASS(FlxSound, "flixel.system.FlxSound", "flixel.FlxBasic") {
    // Properties go through the setters, so script values are clamped and reach the mixer at once;
    // the plain fields below are written raw and wait for syncVoice().
    r.property("volume", &FlxSound::volume, &FlxSound::setVolume);
    r.property("pan", &FlxSound::pan, &FlxSound::setPan);
    r.property("time", &FlxSound::time, &FlxSound::setTime);
    r.getter("length", &FlxSound::length);
    r.getter("playing", &FlxSound::playing);
    r.field("looped", &FlxSound::looped);
    r.field("loopTime", &FlxSound::loopTime);
    r.field("persist", &FlxSound::persist);
    r.field("autoDestroy", &FlxSound::autoDestroy);
}

REFLECT_STATICS(FlxGSound, "flixel.FlxG") {
    s.property(
        "sound.volume", [] { return FlxG::sound.volume(); },
        [](const Dynamic& v) { FlxG::sound.setVolume(v.toFloat()); });
    s.property(
        "sound.muted", [] { return FlxG::sound.muted(); },
        [](const Dynamic& v) { FlxG::sound.setMuted(v.toBool()); });
    // Getter only: scripts can reach the music but not replace it through this path.
    s.getter("sound.music", [] { return FlxG::sound.music; });
}

FlxSound::FlxSound() {
    FlxG::sound.registerSound(this);
}

FlxSound::~FlxSound() {
    if (group) group->remove(this);
    // Not cancelled here: at exit the tween manager may already be gone; the tween holds us weakly.
    fadeTween = nullptr;
    // Once the front end is gone, neither the mixer nor the registry may be touched.
    if (!FlxSoundFrontEnd::alive()) return;
    if (voice) mixer().removeVoice(voice);
    FlxG::sound.unregisterSound(this);
}

// Leaves group and persist alone, so a reload keeps both.
void FlxSound::resetFields() {
    releaseVoice();
    soundData = nullptr;
    running = false;
    voiceRun = 0;
    pausedFlag = false;
    timeValue = 0;
    lastReported = 0;
    volumeValue = 1;
    panValue = 0;
    looped = false;
    loopTime = 0;
    endTime.reset();
    autoDestroy = false;
    onComplete = nullptr;
    // A running fade is left alone: it is a tween of its own and keeps acting on this object.
    ++generation;
}

void FlxSound::releaseVoice() {
    if (voice) mixer().removeVoice(voice);
    voice = 0;
    // Differs from any valid loopTime, so the next syncVoice() always sends the loop settings to a
    // new voice.
    syncedLoopTime = -1;
    syncedLooped = false;
    syncedEnd.reset();
}

FlxSound& FlxSound::loadEmbedded(const std::string& path, bool loop, bool autoDestroyFlag,
                                 std::function<void()> onDone) {
    return loadEmbedded(FlxG::sound.loadSound(path), loop, autoDestroyFlag, std::move(onDone));
}

FlxSound& FlxSound::loadStream(const std::string& path, bool loop, bool autoDestroyFlag,
                               std::function<void()> onDone) {
    return loadEmbedded(path, loop, autoDestroyFlag, std::move(onDone));
}

FlxSound& FlxSound::loadEmbedded(Ref<Sound> data, bool loop, bool autoDestroyFlag,
                                 std::function<void()> onDone) {
    if (destroyed) return *this;
    resetFields();
    // Frame and ms conversions here use the mixer's rate, so the data must have that rate too.
    if (data && data->sampleRate != FlxG::sound.sampleRate())
        data = data->resampled(FlxG::sound.sampleRate());
    soundData = std::move(data);
    looped = loop;
    autoDestroy = autoDestroyFlag;
    onComplete = std::move(onDone);
    exists = true;
    // With null data there is no voice: length() is 0 and play() returns without doing anything.
    if (soundData) {
        endTime = soundData->length();
        voice = mixer().addVoice(soundData);
        syncVoice();
        updateTransform();
    }
    return *this;
}

bool FlxSound::hasSound() const {
    return soundData != nullptr;
}

double FlxSound::length() const {
    return soundData ? soundData->length() : 0;
}

bool FlxSound::playing() const {
    // Asks the mixer as well, since it may have reached the end while `running` is still true,
    // until onVoiceEnded() is handled.
    return voice && !pausedFlag && mixer().isPlaying(voice);
}

void FlxSound::syncVoice() {
    if (!voice) return;
    if (syncedLooped == looped && syncedLoopTime == loopTime && syncedEnd == endTime) return;
    syncedLooped = looped;
    syncedLoopTime = loopTime;
    syncedEnd = endTime;
    // -1 stands for no end point; it bypasses msToFrames(), which would turn it into frame 0.
    int64_t end = endTime ? msToFrames(*endTime) : -1;
    mixer().setLoop(voice, looped, msToFrames(loopTime), end);
}

void FlxSound::startVoice(double startMs) {
    if (!voice) return;
    FlxG::sound.pumpDevice();
    // Loop points and gains go in before start(), so the first samples already use them.
    syncVoice();
    updateTransform();
    // The run number identifies this start; onVoiceEnded() compares it to drop ends that belong to
    // an earlier one.
    voiceRun = mixer().start(voice, msToFrames(startMs));
    pausedFlag = false;
    timeValue = startMs;
    lastReported = startMs;
    running = true;
    ++generation;
}

void FlxSound::cleanup(bool destroySound, bool resetPosition) {
    if (destroySound) {
        // Back to a blank, recyclable object.
        if (group) group->remove(this);
        resetFields();
        exists = false;
        return;
    }
    if (voice && running) {
        FlxG::sound.pumpDevice();
        mixer().pause(voice);
    }
    running = false;
    // Bumped even when nothing was running, so a stop() inside onComplete is noticed.
    ++generation;
    if (resetPosition) {
        timeValue = 0;
        lastReported = 0;
        pausedFlag = false;
    }
}

FlxSound& FlxSound::play(bool forceRestart, double startTime, std::optional<double> end) {
    if (destroyed || !exists || !soundData) return *this;
    if (forceRestart)
        cleanup(false, true);
    else if (playing())
        return *this;
    // Reached only when the sound is not already playing, so a repeated play() leaves the current
    // end alone. A call without `end` clears it, and the sound then runs to its length.
    endTime = end;
    if (pausedFlag)
        resume();
    else
        startVoice(startTime);
    return *this;
}

FlxSound& FlxSound::pause() {
    if (!playing()) return *this;
    FlxG::sound.pumpDevice();
    // The position comes from the frame where the mixer stopped, and resume() starts a new run
    // from it.
    timeValue = framesToMs(double(mixer().pause(voice)));
    lastReported = timeValue;
    running = false;
    pausedFlag = true;
    ++generation;
    return *this;
}

FlxSound& FlxSound::resume() {
    if (pausedFlag) startVoice(timeValue);
    return *this;
}

FlxSound& FlxSound::stop() {
    cleanup(autoDestroy, true);
    return *this;
}

double FlxSound::time() const {
    if (!running || !voice) return timeValue;
    FlxG::sound.pumpDevice();
    double t = framesToMs(mixer().playhead(voice));
    if (t < lastReported) {
        // A real device's hand-over jitter can pull the estimate back a little: hold it. A drop of
        // more than half the loop is the loop itself.
        double loopLen = std::max(0.0, (endTime ? std::min(*endTime, length()) : length()) - loopTime);
        // With a length of 10000 ms and loopTime 2000, half the loop is 4000. A step from 9900 to
        // 2100 drops 7800 and is taken as a wrap; a step from 9900 to 9880 is held at 9900.
        if (!(looped && lastReported - t > loopLen / 2)) t = lastReported;
    }
    lastReported = t;
    return t;
}

void FlxSound::setTime(double ms) {
    if (playing()) {
        // A seek while playing is a new run, so an end reported for the old position is ignored.
        cleanup(false, true);
        startVoice(ms);
    }
    timeValue = ms;
    lastReported = ms;
}

void FlxSound::setVolume(double v) {
    // NaN is replaced first because std::clamp would let it through to the mixer.
    volumeValue = std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0);
    updateTransform();
}

void FlxSound::setPan(double p) {
    panValue = std::clamp(std::isnan(p) ? 0.0 : p, -1.0, 1.0);
    updateTransform();
}

double FlxSound::getActualVolume() const {
    double global = FlxG::sound.muted() ? 0.0 : FlxG::sound.volume();
    return global * (group ? group->volume() : 1.0) * volumeValue;
}

void FlxSound::updateTransform() {
    if (!voice) return;
    double g = getActualVolume();
    // Balance law: the centre keeps both sides at full gain, so a centred mix is a plain sum.
    double l = g * (panValue > 0 ? 1 - panValue : 1.0);
    double r = g * (panValue < 0 ? 1 + panValue : 1.0);
    mixer().setGain(voice, float(l), float(r));
}

void FlxSound::startFade(double duration, double from, double to, std::function<void(FlxTween&)> done) {
    // Two tweens must not write the volume at the same time.
    cancelFade();
    // The tween holds the sound weakly: a sound that goes away leaves a harmless tween behind.
    std::weak_ptr<FlxBasic> self = weak_from_this();
    TweenOptions options;
    options.onComplete = std::move(done);
    fadeTween = FlxTween::num(from, to, duration, options, [self](double v) {
        if (auto s = self.lock()) static_cast<FlxSound&>(*s).setVolume(v);
    });
}

FlxSound& FlxSound::fadeIn(double duration, double from, double to, std::function<void(FlxTween&)> done) {
    if (destroyed) return *this;
    // A paused sound continues from its position; a stopped one starts at 0. Either way endTime is
    // cleared by the default argument.
    if (!playing()) play();
    // Start at `from` now rather than one step later, so a fade-in never opens with a burst.
    setVolume(from);
    startFade(duration, from, to, std::move(done));
    return *this;
}

FlxSound& FlxSound::fadeOut(double duration, double to, std::function<void(FlxTween&)> done) {
    if (destroyed) return *this;
    startFade(duration, volumeValue, to, std::move(done));
    return *this;
}

bool FlxSound::isFading() const {
    return fadeTween && !fadeTween->finished && !fadeTween->isDestroyed();
}

void FlxSound::cancelFade() {
    if (!fadeTween) return;
    // The local reference keeps the tween alive through cancel(), while the member is already
    // empty for any code that runs meanwhile.
    auto t = std::move(fadeTween);
    fadeTween = nullptr;
    if (!t->finished && !t->isDestroyed()) t->cancel();
}

void FlxSound::update(double elapsed) {
    if (destroyed) return;
    // Picks up direct writes to looped, loopTime and endTime; without a change it costs only the
    // comparison.
    syncVoice();
}

void FlxSound::onVoiceEnded(bool loopedInMixer, uint32_t run) {
    // Stale: the sound was restarted after the mixer saw that end.
    if (destroyed || !running || run != voiceRun) return;
    uint32_t before = generation;
    if (onComplete) onComplete();
    // The callback may have destroyed the sound or loaded an empty one, so the state is checked
    // again.
    if (destroyed || !soundData) return;
    // Read after the callback, which may therefore switch looping on or off for this very end.
    if (looped) {
        // The mixer already went on from loopTime without a gap; restart only when the callback
        // stopped or moved the sound (the loop wins, as the sound's contract says).
        if (!(loopedInMixer && generation == before && playing())) {
            cleanup(false, true);
            // cleanup() cleared the paused state, so this starts at loopTime. endTime is handed
            // back because play() would otherwise clear it.
            play(false, loopTime, endTime);
        }
    } else if (generation == before) {
        cleanup(autoDestroy, true);
    }
}

void FlxSound::kill() {
    FlxBasic::kill();
    // Stops and rewinds but keeps the data and the voice, even with autoDestroy set.
    cleanup(false, true);
}

void FlxSound::destroy() {
    if (destroyed) return;
    if (group) group->remove(this);
    // resetFields() leaves a fade running, so it is cancelled here.
    cancelFade();
    resetFields();
    FlxBasic::destroy();
    exists = false;
    // From here on loading, playing and fading return at once, and a second destroy() does
    // nothing.
    destroyed = true;
}
