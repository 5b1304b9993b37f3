#include "sound/OggDecoder.h"

#include "sound/OggStream.h"
#include "sound/Resampler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

bool OggDecoder::decode(const uint8_t* data, size_t size, DecodedAudio& out, std::string& error) {
    out = DecodedAudio{};
    OggStream stream(data, size);
    if (!stream.open(error)) return false;
    out.sampleRate = stream.rate();
    out.channels = stream.channels();
    int64_t total = stream.totalFrames();
    if (total > 0) out.samples.reserve(size_t(std::min<int64_t>(total, MAX_FRAMES)) * out.channels);

    // A chained stream may change its rate and layout from one part to the next: each part is
    // folded into our layout and brought to the first part's rate, so it plays at its own speed.
    std::vector<float> part;
    int partRate = out.sampleRate;
    auto flushPart = [&] {
        if (part.empty()) return;
        std::vector<float> done = Resampler::resample(part, out.channels, partRate, out.sampleRate);
        out.samples.insert(out.samples.end(), done.begin(), done.end());
        out.frames += int64_t(done.size()) / out.channels;
        part.clear();
    };
    int partSection = -1;
    int64_t partFrames = 0;
    bool ok = true;
    std::vector<float> piece;
    for (;;) {
        piece.clear();
        int rate = partRate, section = 0;
        long n = stream.read(piece, 4096, rate, section);
        if (n == 0) break;
        if (n == OggStream::HOLE) continue; // a gap in the page sequence: keep what follows
        if (n < 0) {
            flushPart();
            ok = out.frames > 0;
            if (!ok) error = OggStream::errorText(int(n));
            break;
        }
        if (section != partSection || rate != partRate) {
            flushPart();
            partSection = section;
            partRate = rate;
            partFrames = 0;
        }
        partFrames += n;
        // Counted at the output rate, so a long part at a high rate cannot slip past the bound.
        if (out.frames + int64_t(double(partFrames) * out.sampleRate / partRate) > MAX_FRAMES) {
            error = "stream too long";
            ok = false;
            break;
        }
        part.insert(part.end(), piece.begin(), piece.end());
    }
    if (ok) flushPart();
    if (!ok) {
        out = DecodedAudio{};
        return false;
    }
    return true;
}

bool OggDecoder::readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    // Only plain files of sane size: a device or a pipe named by content must not block or fill memory.
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "file not found";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return false;
    }
    if (std::filesystem::file_size(path, ec) > MAX_FILE_BYTES || ec) {
        error = "file too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "file not found";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool OggDecoder::decodeFile(const std::string& path, DecodedAudio& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes, error)) {
        out = DecodedAudio{};
        return false;
    }
    return decode(bytes.data(), bytes.size(), out, error);
}
