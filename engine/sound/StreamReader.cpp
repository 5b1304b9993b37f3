/*
 * Serves decoded audio block by block: read() answers from the current block and calls fill() when
 * the asked frame lies outside it. fill() gets source frames through fetchSource() and resamples
 * them into `block`, or hands out the fetched frames directly when both rates agree. The buffers
 * are reused, so a pointer from read() should be used up before a later read() refills them.
 */
#include "sound/StreamReader.h"

#include "sound/Resampler.h"
#include "sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

StreamReader::StreamReader(const Sound& sound)
    : bytes(sound.encoded), stream(bytes ? bytes->data() : nullptr, bytes ? bytes->size() : 0),
      channels(sound.channels), rate(sound.sampleRate), sourceRate(sound.sourceRate), frames(sound.frames),
      sourceFrames(sound.sourceFrames) {}

const float* StreamReader::read(int64_t frame, int want, int& got) {
    if (frame < blockStart || frame >= blockStart + blockFrames) fill(frame);
    // Stops at the block's end: with a block of 4096 frames from 4096 on, frame 8000 and `want`
    // 512 give 192.
    got = int(std::min<int64_t>(want, blockStart + blockFrames - frame));
    return blockData + size_t(frame - blockStart) * channels;
}

void StreamReader::fill(int64_t frame) {
    if (!opened) {
        opened = true;
        std::string error;
        // Opened on the first fill, not at construction. A failure is remembered and not retried;
        // the sound then reads as silence.
        broken = !bytes || !stream.open(error);
    }
    blockStart = frame;
    // At least one frame even at or past the end, so read() has something to return: of 10000
    // frames, a block at 8192 holds 1808 and one at 10000 holds 1.
    blockFrames = int(std::clamp<int64_t>(frames - frame, 1, BLOCK_FRAMES));
    if (rate == sourceRate) {
        fetchSource(frame, blockFrames);
        blockData = current.data();
        return;
    }
    // Each output frame is drawn from the four source frames around its place in the file.
    const double step = double(sourceRate) / rate;
    // One source frame before the first place and two after the last. From 22050 to 44100 Hz the
    // step is 0.5, so output 4096..8191 needs source 2047..4097, 2051 frames. Output frame 0 asks
    // for source frame −1, which reads as silence.
    const int64_t first = int64_t(std::floor(double(frame) * step)) - 1;
    const int64_t last = int64_t(std::floor(double(frame + blockFrames - 1) * step)) + 2;
    fetchSource(first, int(last - first + 1));
    block.resize(size_t(blockFrames) * channels);
    for (int j = 0; j < blockFrames; ++j) {
        double x = double(frame + j) * step;
        int64_t k = int64_t(std::floor(x));
        float t = float(x - double(k));
        const float* p = current.data() + size_t(k - 1 - first) * channels;
        for (int c = 0; c < channels; ++c)
            block[size_t(j) * channels + c] =
                Resampler::interpolate(p[c], p[channels + c], p[2 * channels + c], p[3 * channels + c], t);
    }
    blockData = block.data();
}

void StreamReader::fetchSource(int64_t first, int count) {
    // Swapping keeps the last fetch for reuse without copying it and recycles the older buffer's
    // storage.
    std::swap(current, previous);
    std::swap(currentStart, previousStart);
    std::swap(currentCount, previousCount);
    currentStart = first;
    currentCount = count;
    current.assign(size_t(count) * channels, 0.0f);
    float* dst = current.data();
    // Places before the file's start keep their zeros: `first` = −1 starts filling at index 1.
    int j = int(std::clamp<int64_t>(-first, 0, count));
    // What the previous fetch already holds (blocks in a row share a few frames at their seam).
    int64_t p = first + j;
    // After source 2047..4097 the next block starts at 4095, so three frames are copied and the
    // decoder, already at 4098, goes on without a seek.
    if (j < count && p >= previousStart && p < previousStart + previousCount) {
        int n = int(std::min<int64_t>(count - j, previousStart + previousCount - p));
        std::memcpy(dst + size_t(j) * channels, previous.data() + size_t(p - previousStart) * channels,
                    sizeof(float) * size_t(n) * channels);
        j += n;
    }
    while (j < count && !broken) {
        p = first + j;
        if (p >= sourceFrames) break;
        if (decoderAt != p) {
            if (!stream.seek(p)) {
                decoderAt = -1;
                break;
            }
            decoderAt = p;
        }
        long n = stream.read(dst + size_t(j) * channels, int(std::min<int64_t>(count - j, sourceFrames - p)));
        if (n == 0 || (n < 0 && n != OggStream::HOLE)) {
            // The file ends before its pages said or stops decoding: silence from here.
            decoderAt = -1;
            break;
        }
        // A hole in the page sequence skips what it lost, as a whole decode does.
        if (n < 0) continue;
        j += int(n);
        decoderAt += n;
    }
}
