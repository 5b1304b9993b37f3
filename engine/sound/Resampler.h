#pragma once
// Changing the rate of interleaved float PCM while keeping its duration (to a frame), with
// Catmull-Rom interpolation: cheap, and far less dull than linear for the ratios sound files use.

#include <cmath>
#include <cstdint>
#include <vector>

namespace Resampler {

// The curve through p1 and p2 (p0 and p3 their neighbours) at t in [0, 1).
inline float interpolate(float p0, float p1, float p2, float p3, float t) {
    return p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// Frames at `toRate` for `frames` frames at `fromRate`, as resample() makes them.
inline int64_t convertedFrames(int64_t frames, int fromRate, int toRate) {
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0) return frames;
    return int64_t(std::llround(double(frames) * toRate / fromRate));
}

// `samples` holds whole frames of `channels` values at `fromRate`; the result is at `toRate`. Equal
// or non-positive rates return the samples as they are.
std::vector<float> resample(const std::vector<float>& samples, int channels, int fromRate, int toRate);

} // namespace Resampler
