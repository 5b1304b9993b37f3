#pragma once
// Mixes any number of voices into interleaved stereo float. The audio thread calls render(); the
// main thread changes voices through the other calls. One mutex guards the voice table; render()
// never calls game code: completions are queued and read back by pollEvents() on the main thread.

#include "core/Ref.h"
#include "sound/StreamReader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class Sound;

class SoundMixer {
public:
    using VoiceId = uint32_t;

    struct Event {
        VoiceId voice = 0;
        // True: the voice wrapped to its loop start and goes on; false: it stopped at its end.
        bool looped = false;
        // The run (start() call) it belongs to: an event of an earlier run is stale.
        uint32_t run = 0;
    };

    explicit SoundMixer(int sampleRate = 44100);
    // Loop events kept while nobody polls.
    static constexpr size_t MAX_QUEUED_LOOPS = 4096;
    // Frames over which a gain change glides (about 1.5 ms).
    static constexpr int RAMP_FRAMES = 64;

    int sampleRate() const { return rate; }
    // Time base shared with the device: now() in seconds and the device latency. smooth: the
    // hand-over times jitter (a real device's callback thread), so the device clock is taken from
    // a running average of them rather than from the last one alone.
    void setClock(std::function<double()> now, double latencySeconds, bool smooth = false);
    double now() const;

    VoiceId addVoice(Ref<const Sound> sound);
    void removeVoice(VoiceId id);
    // Starts (or restarts) at a frame. The voice's playhead stays there until rendering reaches it.
    // Returns the run number that this start's events carry.
    uint32_t start(VoiceId id, int64_t frame);
    // Stops sounding and leaves the voice at the playhead; returns that frame.
    int64_t pause(VoiceId id);
    void setGain(VoiceId id, float left, float right);
    // endFrame < 0: the sound's last frame. Looping wraps from endFrame to loopFrame.
    void setLoop(VoiceId id, bool looping, int64_t loopFrame, int64_t endFrame);
    bool isPlaying(VoiceId id) const;
    // The frame sounding now: the frames handed to the device for this voice, corrected by the time
    // since that hand-over and the latency; exact for the null device.
    double playhead(VoiceId id) const;
    int voiceCount() const;
    int playingCount() const;

    // Adds the mix of `frames` frames to nothing: out is overwritten (stereo interleaved). out may be
    // null to advance the voices without mixing (the null device when nobody listens). handOverTime
    // is when the first of these frames is handed to the device (seconds, the clock's base).
    void render(float* out, int frames, double handOverTime);

    // Moves queued completions into `out` (appended).
    void pollEvents(std::vector<Event>& out);

private:
    struct Voice {
        VoiceId id = 0;
        Ref<const Sound> sound;
        // A streamed sound's decoder, made when the voice is first mixed (a voice only advanced,
        // as headless, never decodes).
        std::unique_ptr<StreamReader> reader;
        int64_t pos = 0;
        int64_t endFrame = -1;
        int64_t loopFrame = 0;
        bool looping = false;
        bool playing = false;
        // Target gains, and the gains the last mixed frame used: a change glides over RAMP_FRAMES
        // instead of stepping, which would click.
        float gainL = 1, gainR = 1;
        float curL = 1, curR = 1;
        // Playhead bookkeeping: where the voice was when the last chunk began, and where the current
        // run (start or seek) began.
        bool anchored = false;
        int64_t anchorPos = 0;
        int64_t runStart = 0;
        // Wrapped to the loop start since the run began.
        bool wrapped = false;
        uint32_t run = 0;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    int64_t endOf(const Voice& v) const;
    double playheadLocked(const Voice& v) const;
    void mixVoice(Voice& v, float* out, int frames);
    // Adds `n` frames of the voice's source from its playhead (src, in the sound's layout) to dst.
    static void mixSpan(Voice& v, const float* src, int channels, float* dst, int n);

    int rate;
    mutable std::mutex lock;
    std::vector<Voice> voices;
    std::vector<Event> events;
    VoiceId nextId = 1;
    std::function<double()> clock;
    double latency = 0;
    // The chunk last rendered: when it was handed over and how long it is.
    double chunkTime = 0;
    int chunkFrames = 0;
    // Device frames rendered before the last chunk.
    int64_t chunkStartFrame = 0;
    int64_t totalFrames = 0;
    bool smoothing = false;
    // The device clock when smoothing: device frames `clockFrame` at `clockTime`, going on at
    // `clockPace` frames a second. The pace is a least-squares line through the recent hand-overs
    // (time, device frames before it), because a device's pace is never exactly the clock's: an
    // average offset alone lags a drifting one by a steady few milliseconds. The position follows
    // each hand-over a tenth of the way, so callback jitter is smoothed out.
    static constexpr int FIT_POINTS = 128;
    double fitTime[FIT_POINTS] = {};
    double fitFrame[FIT_POINTS] = {};
    int fitCount = 0;
    int fitNext = 0;
    double clockTime = 0, clockFrame = 0, clockPace = 0;
    void addHandOver(double time, double frame);
    // The pace of the line through the kept hand-overs.
    void fitPace();
    // Device frames the clock puts at a time.
    double fittedFrame(double time) const { return clockFrame + clockPace * (time - clockTime); }
};
