#pragma once
// The device used headless and when no sound card opens: nothing is played, but the mix is made
// (or just advanced) exactly as far as the time source says, so the playhead follows the engine's
// clock deterministically. Without a time source the clock is the frames pulled so far.

#include "platform/AudioDevice.h"

#include <functional>
#include <vector>

class AudioNullDevice : public AudioDevice {
public:
    explicit AudioNullDevice(int sampleRate = 44100, int periodFrames = 512);

    // Seconds; the frames due are those between the first reading and the current one.
    void setTimeSource(std::function<double()> now);
    // Keeps what pump() renders, for tests that listen to the mix.
    void setCapture(bool on);
    // Takes the captured frames (interleaved stereo) and empties the capture.
    std::vector<float> takeCaptured();
    // Renders `frames` frames now into out (stereo interleaved) and advances the device clock.
    void pull(float* out, int frames);
    int64_t framesRendered() const { return rendered; }

    int sampleRate() const override { return rate; }
    int periodFrames() const override { return period; }
    double latency() const override { return 0; }
    double now() const override;
    bool isNull() const override { return true; }
    void start(RenderFn render) override;
    void close() override;
    void pump() override;

private:
    int rate;
    int period;
    RenderFn renderFn;
    std::function<double()> timeSource;
    double origin = 0;
    int64_t rendered = 0;
    bool capture = false;
    std::vector<float> captured;
    std::vector<float> scratch;
};
