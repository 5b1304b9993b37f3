/*
 * Walks the output frames, maps each back to a fractional source position and interpolates each
 * channel over the four frames around it.
 */
#include "sound/Resampler.h"

#include <cmath>

std::vector<float> Resampler::resample(const std::vector<float>& samples, int channels, int fromRate,
                                       int toRate) {
    if (channels < 1 || fromRate == toRate || fromRate <= 0 || toRate <= 0) return samples;
    int64_t frames = int64_t(samples.size()) / channels;
    // Frames outside the sound read as silence, so neither end needs a special case.
    auto at = [&](int64_t frame, int c) {
        return frame < 0 || frame >= frames ? 0.0f : samples[size_t(frame) * channels + c];
    };
    int64_t n = convertedFrames(frames, fromRate, toRate);
    std::vector<float> out(size_t(n) * channels);
    double step = double(fromRate) / toRate;
    for (int64_t i = 0; i < n; ++i) {
        // From 22050 to 44100 the step is 0.5: output frame 3 gives x 1.5, k 1, t 0.5.
        double x = i * step;
        int64_t k = int64_t(std::floor(x));
        float t = float(x - double(k));
        for (int c = 0; c < channels; ++c) {
            float p0 = at(k - 1, c), p1 = at(k, c), p2 = at(k + 1, c), p3 = at(k + 2, c);
            out[size_t(i) * channels + c] = interpolate(p0, p1, p2, p3, t);
        }
    }
    return out;
}
