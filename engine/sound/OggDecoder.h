#pragma once
// OGG Vorbis to float PCM through libvorbisfile, the whole stream at once.

#include <cstdint>
#include <string>
#include <vector>

struct DecodedAudio {
    int sampleRate = 0;
    // 1 or 2: streams with more channels are folded down to stereo.
    int channels = 0;
    int64_t frames = 0;
    std::vector<float> samples;
};

class OggDecoder {
public:
    // False with `error` set when the data is not a readable Vorbis stream.
    static bool decode(const uint8_t* data, size_t size, DecodedAudio& out, std::string& error);
    static bool decodeFile(const std::string& path, DecodedAudio& out, std::string& error);
    // The bytes of a sound file: only a plain file of at most MAX_FILE_BYTES (a device or a pipe
    // named by content must not block or fill memory).
    static bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

    // Longest stream accepted (frames), so a broken header cannot make us allocate without bound.
    static constexpr int64_t MAX_FRAMES = int64_t(48000) * 60 * 30;
    // Largest file read.
    static constexpr uintmax_t MAX_FILE_BYTES = uintmax_t(256) << 20;
};
