#pragma once
// One playable sound: a voice of the mixer with volume, pan, looping, an end point, fades and a
// completion callback. The playhead (time) is read from the mixer when asked, so it follows the
// samples really handed to the device.

#include "core/FlxBasic.h"
#include "core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Sound;
class FlxSoundGroup;
class FlxTween;

class FlxSound : public FlxBasic {
public:
    FlxSound();
    ~FlxSound() override;

    // Plays from loopTime again when the end (endTime or the length) is reached.
    bool looped = false;
    // Where a loop restarts, in ms.
    double loopTime = 0;
    // Where playback ends, in ms; empty = the length.
    std::optional<double> endTime;
    // Survives state switches (the music sets it).
    bool persist = false;
    // At its end (or on stop()) the sound resets itself and becomes recyclable (exists = false).
    bool autoDestroy = false;
    // Called on the main thread each time the sound reaches its end by itself.
    std::function<void()> onComplete;
    // The group whose volume scales this sound; set through FlxSoundGroup::add.
    FlxSoundGroup* group = nullptr;

    // Resets everything and loads the sound. A missing or broken file gives a silent sound of
    // length 0 (traced once per path).
    FlxSound& loadEmbedded(const std::string& path, bool looped = false, bool autoDestroy = false,
                           std::function<void()> onComplete = {});
    FlxSound& loadEmbedded(Ref<Sound> sound, bool looped = false, bool autoDestroy = false,
                           std::function<void()> onComplete = {});
    // Long sounds stream whichever way they are loaded, so this is loadEmbedded.
    FlxSound& loadStream(const std::string& path, bool looped = false, bool autoDestroy = false,
                         std::function<void()> onComplete = {});

    // forceRestart: stop and start again at startTime. Already playing: nothing. Paused: resumes at
    // the paused position (startTime ignored). Otherwise starts at startTime (ms). endTime := end.
    FlxSound& play(bool forceRestart = false, double startTime = 0, std::optional<double> end = std::nullopt);
    // Keeps the position.
    FlxSound& pause();
    // Continues a paused sound.
    FlxSound& resume();
    // Rewinds; with autoDestroy the sound also resets itself (exists = false).
    FlxSound& stop();

    // Plays if not playing, then tweens the volume from `from` to `to` over `duration` seconds (a
    // running fade is cancelled first).
    FlxSound& fadeIn(double duration = 1, double from = 0, double to = 1,
                     std::function<void(FlxTween&)> onComplete = {});
    // Tweens the volume from its current value to `to`; keeps playing at the end volume.
    FlxSound& fadeOut(double duration = 1, double to = 0, std::function<void(FlxTween&)> onComplete = {});
    // The running (or last) fade, a tween of the global manager: dropped at a state switch.
    Ref<FlxTween> fadeTween;
    // A fade is running.
    bool isFading() const;
    // Stops a running fade where it is (its callback does not run) and clears fadeTween.
    void cancelFade();

    // Playhead in ms: live while playing (never runs backwards except at a loop or a seek), the
    // paused position while paused, else the stored position.
    double time() const;
    // While playing: restarts there. Paused: the new resume position. Stopped: stored, but the next
    // play() starts at its own startTime.
    void setTime(double ms);
    // Length in ms (0 for an empty sound).
    double length() const;
    // A voice is sounding now (false while paused or stopped).
    bool playing() const;
    bool paused() const { return pausedFlag; }

    // 0..1, clamped.
    double volume() const { return volumeValue; }
    void setVolume(double v);
    // -1 (left) .. 1 (right).
    double pan() const { return panValue; }
    void setPan(double p);
    // The gain really applied: global volume (0 when muted) x group volume x volume.
    double getActualVolume() const;

    // The loaded sound data (null for an empty sound); AudioBuffer::fromSound reads its PCM.
    const Ref<Sound>& sound() const { return soundData; }
    bool hasSound() const;

    void update(double elapsed) override;
    void kill() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.system.FlxSound"; }

    // The front end calls these; not for game code.
    // An end (or loop wrap) the mixer reported for run `run` of this sound's voice.
    void onVoiceEnded(bool loopedInMixer, uint32_t run);
    void updateTransform();
    void syncVoice();
    uint32_t voiceId() const { return voice; }
    // Set by the front end when focus is lost while the sound was playing.
    bool pausedByFocus = false;

private:
    void resetFields();
    void releaseVoice();
    void startVoice(double startMs);
    void cleanup(bool destroySound, bool resetPosition = true);

    Ref<Sound> soundData;
    uint32_t voice = 0;
    uint32_t voiceRun = 0;
    bool pausedFlag = false;
    // Started and not yet paused or stopped (the mixer may have reached the end already).
    bool running = false;
    double timeValue = 0;
    mutable double lastReported = 0;
    // Bumped on each start, seek, pause or stop: completion handling sees whether a callback touched it.
    uint32_t generation = 0;
    double volumeValue = 1;
    double panValue = 0;
    // Values last pushed to the mixer, so update() only talks to it on a change.
    bool syncedLooped = false;
    double syncedLoopTime = -1;
    std::optional<double> syncedEnd;
    void startFade(double duration, double from, double to, std::function<void(FlxTween&)> onComplete);
};
