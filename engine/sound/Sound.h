#pragma once
// A sound at the mix rate, 1 or 2 channels interleaved. A short one is decoded fully at load (and
// resampled when the file's rate differs); a long one (music, vocals) keeps only its compressed file,
// which each voice playing it decodes in blocks (StreamReader), so its samples stay empty. Immutable
// once made, so the mixer thread can read it.

#include "core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Sound {
public:
    // Decodes an OGG Vorbis file at `sampleRate` (0 = the rate the front end mixes at). Null when the
    // file is missing or broken; the failure is traced once per path.
    static Ref<Sound> fromFile(const std::string& path, int sampleRate = 0);
    // The same from bytes in memory (name is only used in messages).
    static Ref<Sound> fromBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                int sampleRate = 0);
    // From PCM already in memory (interleaved, channels 1 or 2).
    static Ref<Sound> fromSamples(std::vector<float> samples, int channels, int sampleRate);

    // The rate fromFile uses when given 0; the front end sets it to the device's rate.
    static int defaultSampleRate();
    static void setDefaultSampleRate(int rate);
    // Forgets which failures were told, so a fresh run tells them again.
    static void forgetTracedFailures();

    // Files at least this long are streamed rather than decoded at load.
    static constexpr double STREAM_MIN_SECONDS = 10;

    // The same sound at another rate (itself when equal).
    Ref<Sound> resampled(int rate) const;

    int sampleRate = 44100;
    // Rate of the file it came from.
    int sourceRate = 44100;
    int channels = 2;
    int64_t frames = 0;
    // Decoded PCM (empty for a streamed sound).
    std::vector<float> samples;
    std::string path;
    // A streamed sound's OGG file, and its frames at the file's rate.
    std::shared_ptr<const std::vector<uint8_t>> encoded;
    int64_t sourceFrames = 0;
    bool streamed() const { return encoded != nullptr; }

    // Length in ms.
    double length() const { return sampleRate > 0 ? frames * 1000.0 / sampleRate : 0; }
};
