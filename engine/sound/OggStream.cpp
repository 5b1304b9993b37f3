/*
 * Feeds OGG bytes in memory to libvorbisfile through stdio-like callbacks and turns the planar
 * float it hands back into interleaved mono or stereo. Until open() has set vf, links() gives 0,
 * totalFrames() gives -1, seek() fails and both reads return OV_EFAULT. The first part's channel
 * count fixes outChannels; parts that follow are folded to that same layout, so a chained stream
 * keeps one layout throughout.
 */
#include "sound/OggStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace {

// Keeps fread's contract: the result counts items, not bytes, and 0 means the end. With 10 bytes
// left, a request for 4096 items of size 1 copies 10 bytes and returns 10.
size_t readFn(void* ptr, size_t size, size_t count, void* source) {
    auto* r = static_cast<OggStream::Source*>(source);
    if (size == 0) return 0;
    size_t want = size * count;
    // Cannot wrap below zero, because seekFn and this function both keep pos within 0 to size.
    size_t left = r->size - r->pos;
    size_t n = std::min(want, left);
    if (n == 0) return 0;
    std::memcpy(ptr, r->data + r->pos, n);
    r->pos += n;
    return n / size;
}

int seekFn(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<OggStream::Source*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(r->pos)
                                            : ogg_int64_t(r->size);
    ogg_int64_t target = base + offset;
    // A target equal to size is valid: libvorbisfile seeks to the end to learn the length. A
    // refused seek leaves pos where it was.
    if (target < 0 || target > ogg_int64_t(r->size)) return -1;
    r->pos = size_t(target);
    return 0;
}

long tellFn(void* source) {
    return long(static_cast<OggStream::Source*>(source)->pos);
}

// The header repeats the value so its users need not include vorbisfile.h; the build stops if the
// two ever differ.
static_assert(OggStream::HOLE == OV_HOLE);

bool rateUsable(long rate) {
    return rate >= 1000 && rate <= 384000;
}

// Frames of `ch` planar channels to `outChannels` interleaved ones: more than stereo puts the odd
// channels to the left and the even ones to the right, averaged.
void fold(float** pcm, int ch, long n, int outChannels, float* dst) {
    for (long i = 0; i < n; ++i) {
        if (outChannels == 1) {
            // Also reached when a mono first part is followed by a stereo one: samples 0.4 and 0.2
            // become 0.3.
            float sum = 0;
            for (int c = 0; c < ch; ++c) sum += pcm[c][i];
            *dst++ = sum / float(std::max(ch, 1));
        } else if (ch == 1) {
            *dst++ = pcm[0][i];
            *dst++ = pcm[0][i];
        } else if (ch == 2) {
            *dst++ = pcm[0][i];
            *dst++ = pcm[1][i];
        } else {
            // With six channels, indices 0, 2 and 4 go left and 1, 3 and 5 go right, each sum
            // divided by 3, so folding cannot exceed the loudest input.
            float l = 0, r = 0;
            int nl = 0, nr = 0;
            for (int c = 0; c < ch; ++c) {
                if (c % 2 == 0)
                    l += pcm[c][i], ++nl;
                else
                    r += pcm[c][i], ++nr;
            }
            *dst++ = l / float(std::max(nl, 1));
            *dst++ = r / float(std::max(nr, 1));
        }
    }
}

} // namespace

OggStream::OggStream(const uint8_t* data, size_t size) : source{data, size, 0} {}

// ov_clear frees what the decoder holds but not the struct itself, hence the delete.
OggStream::~OggStream() {
    if (vf) {
        ov_clear(vf);
        delete vf;
    }
}

const char* OggStream::errorText(int code) {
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

bool OggStream::open(std::string& error) {
    // The close callback is null because the bytes belong to the caller.
    ov_callbacks callbacks{readFn, seekFn, nullptr, tellFn};
    auto* file = new OggVorbis_File;
    // The decoder keeps the address of source for later reads, so this object must stay where it
    // is while vf lives.
    int rc = ov_open_callbacks(&source, file, nullptr, 0, callbacks);
    if (rc != 0) {
        // A failed open leaves nothing to clear.
        delete file;
        error = errorText(rc);
        return false;
    }
    // From here the destructor owns the decoder, so the failure returns below need no cleanup.
    vf = file;
    // Opening a chained stream scans every part and can leave the reader in the last one: start
    // from the first.
    if (ov_seekable(vf) && ov_streams(vf) > 1 && ov_raw_seek(vf, 0) != 0) {
        error = "unreadable chained OGG data";
        return false;
    }
    vorbis_info* info = ov_info(vf, 0);
    if (!info || info->channels < 1 || !rateUsable(info->rate)) {
        error = "unsupported channel count or sample rate";
        return false;
    }
    firstRate = int(info->rate);
    firstChannels = info->channels;
    outChannels = info->channels == 1 ? 1 : 2;
    return true;
}

int OggStream::links() const {
    return vf ? int(ov_streams(vf)) : 0;
}

int64_t OggStream::totalFrames() const {
    if (!vf || !ov_seekable(vf)) return -1;
    // Link -1 asks for the sum over all parts.
    ogg_int64_t total = ov_pcm_total(vf, -1);
    return total < 0 ? -1 : int64_t(total);
}

bool OggStream::seek(int64_t frame) {
    return vf && ov_seekable(vf) && ov_pcm_seek(vf, frame) == 0;
}

long OggStream::read(std::vector<float>& out, int maxFrames, int& sectionRate, int& sectionOut) {
    if (!vf) return OV_EFAULT;
    float** pcm = nullptr;
    long n = ov_read_float(vf, &pcm, maxFrames, &section);
    sectionOut = section;
    if (n <= 0) return n;
    vorbis_info* now = ov_info(vf, section);
    int ch = now ? now->channels : firstChannels;
    if (now && rateUsable(now->rate)) sectionRate = int(now->rate);
    size_t at = out.size();
    // pcm points into the decoder's own buffers, which the next call may reuse, so the frames are
    // folded out at once. With 200 floats in out and 512 stereo frames read, out grows to 1224 and
    // writing starts at index 200.
    out.resize(at + size_t(n) * outChannels);
    fold(pcm, ch, n, outChannels, out.data() + at);
    return n;
}

long OggStream::read(float* out, int maxFrames) {
    if (!vf) return OV_EFAULT;
    float** pcm = nullptr;
    long n = ov_read_float(vf, &pcm, maxFrames, &section);
    if (n <= 0) return n;
    vorbis_info* now = ov_info(vf, section);
    fold(pcm, now ? now->channels : firstChannels, n, outChannels, out);
    return n;
}
