/*
 * Makes sine samples, encodes them with the demo-content tool's Vorbis encoder and writes the
 * bytes to disk, so a test can end up with a path to load.
 */
#include "support/OggFixture.h"

#include "tools/make-demo-content/OggEncoder.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace ogg_fixture {

std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate) {
    return OggEncoder::encode(samples, rate, 0.4f, channels);
}

std::vector<float> sine(double seconds, double freq, double amp, int channels, int rate) {
    // Rounds to whole frames, so 0.01 s at 44100 Hz is 441 frames, or 882 floats in stereo.
    auto frames = size_t(std::llround(seconds * rate));
    std::vector<float> s(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        float v = float(amp * std::sin(2 * std::numbers::pi * freq * double(i) / rate));
        for (int c = 0; c < channels; ++c) s[i * channels + c] = v;
    }
    return s;
}

std::string writeTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    const char* base = std::getenv("VELMORA_DATA_DIR");
    std::filesystem::path dir = base ? base : std::filesystem::temp_directory_path();
    dir /= "sound-fixtures";
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    // The unnamed stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

} // namespace ogg_fixture
