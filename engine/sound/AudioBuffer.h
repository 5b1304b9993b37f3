#pragma once
// Decoded sample data as 16-bit little-endian interleaved bytes at the file's own rate, for code that
// reads raw samples (the chart editor's waveform).

#include "core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class Sound;

class AudioBuffer {
public:
    // Null when the file is missing or broken (traced once per path).
    static Ref<AudioBuffer> fromFile(const std::string& path);
    // A decoded sound's samples (at its rate), or a streamed sound's file decoded now (at the
    // file's rate); null when that file no longer decodes.
    static Ref<AudioBuffer> fromSound(const Sound& sound);
    // Forgets which failures were told, so a fresh run tells them again.
    static void forgetTracedFailures();

    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 16;
    std::vector<uint8_t> data;

    int64_t frames() const { return channels > 0 ? int64_t(data.size()) / (2 * channels) : 0; }
};
