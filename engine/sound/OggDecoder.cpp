#include "sound/OggDecoder.h"

#include "sound/Resampler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vorbis/vorbisfile.h>

namespace {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t readFn(void* ptr, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    size_t want = size * count;
    size_t left = r->size - r->pos;
    size_t n = std::min(want, left);
    if (n == 0) return 0;
    std::memcpy(ptr, r->data + r->pos, n);
    r->pos += n;
    return n / size;
}

int seekFn(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(r->pos)
                                            : ogg_int64_t(r->size);
    ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(r->size)) return -1;
    r->pos = size_t(target);
    return 0;
}

long tellFn(void* source) {
    return long(static_cast<MemoryReader*>(source)->pos);
}

const char* vorbisError(int code) {
    switch (code) {
    case OV_EREAD:
        return "read error";
    case OV_ENOTVORBIS:
        return "not a Vorbis stream";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "bad Vorbis header";
    case OV_EFAULT:
        return "decoder fault";
    default:
        return "unreadable OGG data";
    }
}

} // namespace

bool OggDecoder::decode(const uint8_t* data, size_t size, DecodedAudio& out, std::string& error) {
    out = DecodedAudio{};
    MemoryReader reader{data, size, 0};
    ov_callbacks callbacks{readFn, seekFn, nullptr, tellFn};
    OggVorbis_File vf;
    int rc = ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks);
    if (rc != 0) {
        error = vorbisError(rc);
        return false;
    }
    // Opening a chained stream scans every part and can leave the reader in the last one: start
    // from the first.
    if (ov_seekable(&vf) && ov_streams(&vf) > 1 && ov_raw_seek(&vf, 0) != 0) {
        ov_clear(&vf);
        error = "unreadable chained OGG data";
        return false;
    }
    vorbis_info* info = ov_info(&vf, 0);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
        ov_clear(&vf);
        error = "unsupported channel count or sample rate";
        return false;
    }
    int srcChannels = info->channels;
    out.sampleRate = int(info->rate);
    out.channels = srcChannels == 1 ? 1 : 2;
    ogg_int64_t total = ov_pcm_total(&vf, -1);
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
    int section = 0;
    int partSection = -1;
    int64_t partFrames = 0;
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue; // a gap in the page sequence: keep what follows
        if (n < 0) {
            flushPart();
            ok = out.frames > 0;
            if (!ok) error = vorbisError(int(n));
            break;
        }
        vorbis_info* now = ov_info(&vf, section);
        int ch = now ? now->channels : srcChannels;
        int rate = now && now->rate >= 1000 && now->rate <= 384000 ? int(now->rate) : partRate;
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
        for (long i = 0; i < n; ++i) {
            if (out.channels == 1) {
                float sum = 0;
                for (int c = 0; c < ch; ++c) sum += pcm[c][i];
                part.push_back(sum / float(std::max(ch, 1)));
            } else if (ch == 1) {
                part.push_back(pcm[0][i]);
                part.push_back(pcm[0][i]);
            } else if (ch == 2) {
                part.push_back(pcm[0][i]);
                part.push_back(pcm[1][i]);
            } else {
                // More than stereo: odd channels to the left, even to the right, averaged.
                float l = 0, r = 0;
                int nl = 0, nr = 0;
                for (int c = 0; c < ch; ++c) {
                    if (c % 2 == 0)
                        l += pcm[c][i], ++nl;
                    else
                        r += pcm[c][i], ++nr;
                }
                part.push_back(l / float(std::max(nl, 1)));
                part.push_back(r / float(std::max(nr, 1)));
            }
        }
    }
    if (ok) flushPart();
    ov_clear(&vf);
    if (!ok) {
        out = DecodedAudio{};
        return false;
    }
    return true;
}

bool OggDecoder::decodeFile(const std::string& path, DecodedAudio& out, std::string& error) {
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
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes.data(), bytes.size(), out, error);
}
