#pragma once
// One voice's decoder of a streamed sound: decodes the sound in blocks at its mix rate from the
// playhead on, and seeks to the exact frame when the playhead jumps (a seek, a loop). The blocks
// hold the same values a whole decode would. Used on the mixing thread, under the mixer's lock.

#include "sound/OggStream.h"

#include <cstdint>
#include <memory>
#include <vector>

class Sound;

class StreamReader {
public:
    explicit StreamReader(const Sound& sound);

    // Output frames decoded at a time (about 90 ms at 44.1 kHz).
    static constexpr int BLOCK_FRAMES = 4096;

    // The sound's frames from `frame` on, interleaved in its layout: at least one and at most `want`
    // (their count in `got`). Frames the file does not really hold read as silence.
    const float* read(int64_t frame, int want, int& got);

private:
    void fill(int64_t frame);
    // Source frames [first, first + count) into `current` (silence outside the file), reusing what
    // the previous fetch held; the decoder seeks only when the range does not follow on.
    void fetchSource(int64_t first, int count);

    std::shared_ptr<const std::vector<uint8_t>> bytes;
    OggStream stream;
    bool opened = false;
    bool broken = false;
    int channels;
    int rate;
    int sourceRate;
    int64_t frames;
    int64_t sourceFrames;
    // The next source frame the decoder gives (-1: unknown, seek first).
    int64_t decoderAt = 0;
    // Source frames of the last two fetches: `current` from currentStart, `previous` the one before.
    std::vector<float> current, previous;
    int64_t currentStart = 0, previousStart = 0;
    int currentCount = 0, previousCount = 0;
    // The decoded block at the mix rate (for a sound at its file's rate: `current` itself).
    std::vector<float> block;
    const float* blockData = nullptr;
    int64_t blockStart = -1;
    int blockFrames = 0;
};
