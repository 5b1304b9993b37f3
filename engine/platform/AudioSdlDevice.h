#pragma once
// The real output: one SDL audio device, stereo float32 at 44.1 kHz with a 512-frame period. The
// mix is pulled on SDL's audio thread.

#include "platform/AudioDevice.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class AudioSdlDevice : public AudioDevice {
public:
    // Null (with the reason) when SDL has no usable device, or only its dummy driver, whose pace is
    // no clock to follow.
    static std::unique_ptr<AudioSdlDevice> open(int sampleRate, int periodFrames, std::string& error);
    ~AudioSdlDevice() override;

    int sampleRate() const override { return rate; }
    int periodFrames() const override { return period; }
    double latency() const override;
    double now() const override;
    bool isNull() const override { return false; }
    void start(RenderFn render) override;
    void close() override;
    bool lost() const override;

private:
    AudioSdlDevice() = default;
    static void callback(void* self, uint8_t* stream, int len);

    uint32_t deviceId = 0;
    int rate = 44100;
    int period = 512;
    RenderFn renderFn;
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
};
