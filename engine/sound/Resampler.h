#pragma once
// Changing the rate of interleaved float PCM while keeping its duration (to a frame), with
// Catmull-Rom interpolation: cheap, and far less dull than linear for the ratios sound files use.

#include <cstdint>
#include <vector>

namespace Resampler {

// `samples` holds whole frames of `channels` values at `fromRate`; the result is at `toRate`. Equal
// or non-positive rates return the samples as they are.
std::vector<float> resample(const std::vector<float>& samples, int channels, int fromRate, int toRate);

} // namespace Resampler
