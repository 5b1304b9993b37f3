#pragma once
// Encodes samples (-1..1; interleaved when there are two channels) as Ogg Vorbis with fixed settings
// and a fixed stream serial number, so the same samples always give the same bytes. The tests make
// their sound fixtures with it too.

#include <cstdint>
#include <vector>

class OggEncoder {
public:
    static constexpr int STREAM_SERIAL = 0x564C4D31;
    // Vorbis quality in -0.1..1; low keeps the pack small and the encoding fast.
    // `serial` names the stream; the parts of a chained file need different ones.
    static std::vector<std::uint8_t> encode(const std::vector<float>& samples, int sampleRate,
                                            float quality = 0.1f, int channels = 1,
                                            int serial = STREAM_SERIAL);
};
