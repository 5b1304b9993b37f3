#include "platform/AudioNullDevice.h"

#include <algorithm>
#include <cmath>

AudioNullDevice::AudioNullDevice(int sampleRate, int periodFrames)
    : rate(sampleRate > 0 ? sampleRate : 44100), period(periodFrames > 0 ? periodFrames : 512) {}

void AudioNullDevice::setTimeSource(std::function<double()> now) {
    timeSource = std::move(now);
    // Keep the frames already rendered on the new time line.
    origin = timeSource ? timeSource() - double(rendered) / rate : 0;
}

void AudioNullDevice::setCapture(bool on) {
    capture = on;
    if (!on) captured.clear();
}

std::vector<float> AudioNullDevice::takeCaptured() {
    std::vector<float> out;
    out.swap(captured);
    return out;
}

double AudioNullDevice::now() const {
    return timeSource ? timeSource() : origin + double(rendered) / rate;
}

void AudioNullDevice::start(RenderFn render) {
    renderFn = std::move(render);
}

void AudioNullDevice::close() {
    renderFn = nullptr;
}

void AudioNullDevice::pull(float* out, int frames) {
    if (frames <= 0) return;
    double at = origin + double(rendered) / rate;
    if (renderFn)
        renderFn(out, frames, at);
    else if (out)
        std::fill(out, out + size_t(frames) * 2, 0.0f);
    rendered += frames;
}

void AudioNullDevice::pump() {
    if (!timeSource || !renderFn) return;
    // A hair of slack so a clock that lands exactly on a frame boundary counts that frame.
    auto target = int64_t(std::floor((timeSource() - origin) * rate + 1e-6));
    if (target < rendered) {
        // The clock was set back (a manual clock restarted): carry on from here instead of waiting.
        origin = timeSource() - double(rendered) / rate;
        return;
    }
    while (rendered < target) {
        int64_t due = target - rendered;
        if (capture) {
            int n = int(std::min<int64_t>(due, period));
            scratch.resize(size_t(n) * 2);
            pull(scratch.data(), n);
            captured.insert(captured.end(), scratch.begin(), scratch.end());
        } else {
            // Nobody listens: advance the voices in large steps without mixing.
            pull(nullptr, int(std::min<int64_t>(due, int64_t(1) << 24)));
        }
    }
}
