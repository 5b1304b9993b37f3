#pragma once
// Tiny OGG Vorbis files made at run time with libvorbisenc, so the tests need no binary fixtures.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ogg_fixture {

// Encodes interleaved float PCM (channels 1 or 2) at the given rate.
std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate);
// A sine of `seconds` at `freq` Hz, amplitude `amp`, both channels equal.
std::vector<float> sine(double seconds, double freq, double amp, int channels, int rate);
// Writes bytes to a fresh file under the test's temporary folder and returns its path.
std::string writeTemp(const std::string& name, const std::vector<uint8_t>& bytes);

} // namespace ogg_fixture
