#pragma once
// An output device that pulls stereo float frames from a render function: the SDL device or the null
// device. now() is the device's clock in seconds, the base of the hand-over times it reports.

#include <functional>

class AudioDevice {
public:
    // Fills `frames` interleaved stereo frames; handOverTime is when they reach the device (now()).
    using RenderFn = std::function<void(float* out, int frames, double handOverTime)>;

    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
    virtual int periodFrames() const = 0;
    // From hand-over to the speaker, seconds.
    virtual double latency() const = 0;
    virtual double now() const = 0;
    virtual bool isNull() const = 0;
    // Starts pulling; the function is called on the device's thread (the null device: in pump()).
    virtual void start(RenderFn render) = 0;
    virtual void close() = 0;
    // The null device renders what its clock says is due; a real device does nothing.
    virtual void pump() {}
    // The device went away (unplugged, server gone): it will pull no more frames.
    virtual bool lost() const { return false; }
};
