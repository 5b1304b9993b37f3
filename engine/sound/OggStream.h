#pragma once
// A Vorbis decoder over OGG bytes held in memory, read in pieces: opening checks the stream, reads
// fold every layout to mono or stereo float, and a seek lands on an exact frame. The bytes must
// outlive the stream.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OggVorbis_File;

class OggStream {
public:
    OggStream(const uint8_t* data, size_t size);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // False with `error` set when the bytes are not a readable Vorbis stream.
    bool open(std::string& error);
    // Of the first part: its rate, and 1 or 2 (streams with more channels fold down to stereo).
    int rate() const { return firstRate; }
    int channels() const { return outChannels; }
    // Parts of a chained stream (1 for a plain file).
    int links() const;
    // Frames in the whole stream as its pages say (-1 when unknown).
    int64_t totalFrames() const;
    // Moves to an exact frame of a single-part stream; false when the stream cannot seek there.
    bool seek(int64_t frame);
    // Decodes up to maxFrames frames, appended folded to `out`; `sectionRate` and `section` tell the
    // part they came from (sectionRate is left as it is when the part's rate is unusable). Returns the frames
    // read, 0 at the end, a Vorbis error code (< 0) else.
    long read(std::vector<float>& out, int maxFrames, int& sectionRate, int& section);
    // The same into a buffer with room for maxFrames frames, for a single-part stream (one rate).
    long read(float* out, int maxFrames);

    // What read() returns for a gap in the page sequence: the frames lost are skipped.
    static constexpr long HOLE = -3;

    // Words for a Vorbis error code.
    static const char* errorText(int code);

    // The bytes and the read position, as the decoder's callbacks see them.
    struct Source {
        const uint8_t* data;
        size_t size;
        size_t pos;
    };

private:
    Source source;
    OggVorbis_File* vf = nullptr;
    int firstRate = 0;
    int firstChannels = 0;
    int outChannels = 0;
    int section = 0;
};
