/*
 * Keeps an image in memory as premultiplied RGBA bytes and loads, edits, composites and saves it
 * on the CPU. Loading goes through fromEncoded, which reads the size from the header and either
 * decodes at once or, for an intact PNG, stores the file bytes and lets ensurePixels decode them
 * later. The flags pixelsReady, pristine and keepPixels decide which of the two buffers, encoded
 * or pixels, may be dropped: one of them must stay able to supply the image. Colours cross the
 * public pixel calls as straight ARGB and are converted on the way in and out.
 */
#include "graphics/BitmapData.h"

#include "graphics/Renderer.h"
#include "util/Trace.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace {

// Largest side and area we accept: keeps width·height·4 far from overflow, and sizes from content
// or bad files from eating memory (8192² is 256 MB). A side over the GPU's limit is drawn in tiles.
constexpr int MAX_SIDE = 65536;
// Applies together with MAX_SIDE: 65536x1024 is exactly this area and passes, 65536x1025 does not.
constexpr long long MAX_PIXELS = 8192LL * 8192LL;

// Product of two 0..255 fractions, rounded to nearest. A factor of 255 leaves the other unchanged:
// (255 * a + 127) / 255 = a.
inline uint8_t mul255(unsigned a, unsigned b) {
    return uint8_t((a * b + 127) / 255);
}

// Source-over for premultiplied pixels: the source is added as it is and the destination scaled by
// the inverse source alpha. The clamp catches sums pushed past 255 by rounding or by a channel
// larger than its alpha.
inline void blendOver(uint8_t* dst, const uint8_t* src) {
    unsigned ia = 255 - src[3];
    for (int i = 0; i < 4; i++) dst[i] = uint8_t(std::min(255u, unsigned(src[i]) + mul255(dst[i], ia)));
}

} // namespace

// Alpha 0 returns early because the division below needs a nonzero alpha. Otherwise channels are
// divided back with rounding: alpha 128 and stored 64 give (64 * 255 + 64) / 128 = 128.
uint32_t premultipliedToArgb(const uint8_t* p) {
    unsigned a = p[3];
    if (a == 0) return 0;
    auto un = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
    return (a << 24) | (un(p[0]) << 16) | (un(p[1]) << 8) | un(p[2]);
}

// Loses colour precision at low alpha: with alpha 1 a channel can only be stored as 0 or 1, so
// premultipliedToArgb then reads it back as 0 or 255.
void argbToPremultiplied(uint32_t argb, uint8_t* out) {
    unsigned a = argb >> 24;
    out[0] = mul255((argb >> 16) & 0xFF, a);
    out[1] = mul255((argb >> 8) & 0xFF, a);
    out[2] = mul255(argb & 0xFF, a);
    out[3] = uint8_t(a);
}

namespace {

// A PNG whose chunks are all there with right checksums, from the header to the end marker: a
// file cut short or damaged fails here and is decoded at once, so it is refused at load as before.
bool pngIsWhole(const uint8_t* data, size_t size) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, SIGNATURE, 8) != 0) return false;
    // The CRC-32 table in the reflected form PNG uses, built once on first use.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    auto word = [data](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               uint32_t(data[at + 3]);
    };
    size_t at = 8;
    bool first = true, sawData = false;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. The 13-byte IHDR
    // at offset 8 therefore puts the next chunk at 8 + 13 + 12 = 33.
    while (size - at >= 12) {
        const size_t length = word(at);
        // Compared by subtraction so that a huge length cannot overflow a sum. It also keeps at <=
        // size, which the unsigned size - at in the loop condition relies on.
        if (length > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        uint32_t crc = 0xFFFFFFFFu;
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes from type.
        for (size_t i = 0; i < length + 4; i++) crc = table[(crc ^ type[i]) & 0xFF] ^ (crc >> 8);
        if ((crc ^ 0xFFFFFFFFu) != word(at + 8 + length)) return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        first = false;
        if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
        // Ends at the end marker, so bytes after it are ignored; a file without image data is
        // refused.
        if (std::memcmp(type, "IEND", 4) == 0) return sawData;
        at += length + 12;
    }
    return false;
}

// Counts full decode attempts, failed ones included; reading just the header in fromEncoded does
// not count.
std::atomic<uint64_t> decodes{0};

} // namespace

// pixels may hold a buffer from calloc or one handed over by stb_image, whose default allocator is
// malloc, so free fits both and delete[] would not.
void BitmapData::FreeBytes::operator()(uint8_t* bytes) const {
    std::free(bytes);
}

// Negative sides become 0. An oversized request does not fail but yields a 0x0 bitmap, so callers
// that need the exact size must compare it afterwards, as fromRGBA does.
BitmapData::BitmapData(int w, int h, bool transparent, uint32_t fillColor)
    : width(std::max(w, 0)), height(std::max(h, 0)), transparent(transparent) {
    if (width > MAX_SIDE || height > MAX_SIDE || (long long)width * height > MAX_PIXELS) {
        trace("Bitmap of " + std::to_string(w) + "x" + std::to_string(h) + " is too large: left empty");
        width = height = 0;
    }
    allocate();
    fill(fillColor);
}

BitmapData::~BitmapData() {
    if (textureId != 0) Renderer::releaseTexture(textureId);
    for (unsigned id : tileTextureIds) Renderer::releaseTexture(id);
}

// Gives zeroed, fully transparent pixels for the current size. When memory runs out the size drops
// to 0x0, so that bounds checks and loops elsewhere never reach the null buffer. pixelsReady is
// set in either case, which stops ensurePixels from decoding.
void BitmapData::allocate() {
    const size_t size = byteSize();
    pixels.reset(size ? static_cast<uint8_t*>(std::calloc(size, 1)) : nullptr);
    if (size && !pixels) {
        trace("Out of memory for a bitmap of " + std::to_string(width) + "x" + std::to_string(height));
        width = height = 0;
    }
    pixelsReady = true;
}

// Takes ownership of a straight-alpha buffer and premultiplies it in place. width and height must
// already describe it, as they give the pixel count.
void BitmapData::adoptStraight(uint8_t* rgba) {
    const size_t n = size_t(width) * size_t(height);
    for (size_t i = 0; i < n; i++) {
        uint8_t* p = rgba + i * 4;
        unsigned a = p[3];
        if (a == 255) continue;
        p[0] = mul255(p[0], a);
        p[1] = mul255(p[1], a);
        p[2] = mul255(p[2], a);
    }
    pixels.reset(rgba);
    pixelsReady = true;
}

uint64_t BitmapData::decodeCount() {
    return decodes.load();
}

// Decodes the stored file bytes on first need, which is why a const method changes the object. On
// success encoded is kept, so the pixels can be dropped again after a texture upload.
void BitmapData::ensurePixels() const {
    if (pixelsReady) return;
    auto* self = const_cast<BitmapData*>(this);
    int w = 0, h = 0, comp = 0;
    uint8_t* rgba = stbi_load_from_memory(encoded.data(), int(encoded.size()), &w, &h, &comp, 4);
    ++decodes;
    if (rgba != nullptr && w == width && h == height) {
        self->adoptStraight(rgba);
        return;
    }
    trace("Could not read image " + what + ": " + (rgba ? "its size changed" : stbi_failure_reason()));
    stbi_image_free(rgba);
    // A failed decode leaves a blank bitmap of the announced size. allocate() must come before
    // changed(), which discards the encoded bytes only once pixelsReady is set; with both done the
    // decode is not tried again.
    self->allocate();
    self->changed();
}

// Once the pixels may differ from the file, the encoded bytes can no longer restore them and are
// released. While the pixels are not decoded yet, encoded is the sole copy of the image and stays.
void BitmapData::changed() {
    pristine = false;
    if (!encoded.empty() && pixelsReady) {
        encoded.clear();
        encoded.shrink_to_fit();
    }
}

// The caller may write through this pointer, so the bitmap counts as edited even if it does not.
// Use the const overload for reading, which keeps the encoded bytes.
uint8_t* BitmapData::data() {
    uint8_t* bytes = pixelBytes();
    changed();
    return bytes;
}

const uint8_t* BitmapData::data() const {
    return pixelBytes();
}

// Frees the decoded pixels after an upload if the file bytes can still bring them back. Setting
// keepPixels makes this happen once: if something reads the pixels later and causes a second
// decode, the next upload leaves them in memory instead of starting a decode-and-drop cycle.
void BitmapData::textureUploaded() {
    if (!pristine || keepPixels || !pixelsReady || encoded.empty()) return;
    pixels.reset();
    pixelsReady = false;
    keepPixels = true;
}

// rgba must hold w * h * 4 straight-alpha bytes. Returns null when the constructor changed the
// size, through a negative side, the limits or lack of memory.
Ref<BitmapData> BitmapData::fromRGBA(int w, int h, const uint8_t* rgba) {
    auto bmp = make<BitmapData>(w, h, true, 0);
    size_t n = size_t(bmp->width) * size_t(bmp->height);
    if (bmp->width != w || bmp->height != h) return nullptr;
    uint8_t* d = bmp->data();
    for (size_t i = 0; i < n; i++) {
        const uint8_t* s = rgba + i * 4;
        unsigned a = s[3];
        d[i * 4 + 0] = mul255(s[0], a);
        d[i * 4 + 1] = mul255(s[1], a);
        d[i * 4 + 2] = mul255(s[2], a);
        d[i * 4 + 3] = uint8_t(a);
    }
    bmp->markDirty();
    return bmp;
}

// Copies the input, since a deferred decode may need the bytes after the caller's buffer is gone.
Ref<BitmapData> BitmapData::fromBytes(const uint8_t* data, size_t size, const std::string& what) {
    if (data == nullptr || size == 0) return fromEncoded({}, what);
    return fromEncoded(std::vector<uint8_t>(data, data + size), what);
}

Ref<BitmapData> BitmapData::fromEncoded(std::vector<uint8_t> bytes, const std::string& what) {
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    // stb_image takes the length as an int, so larger buffers are refused here.
    if (data == nullptr || size == 0 || size > size_t(std::numeric_limits<int>::max())) {
        trace("Could not read image " + what + ": empty");
        return nullptr;
    }
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &comp)) {
        trace("Could not read image " + what + ": " + stbi_failure_reason());
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || (long long)w * h > MAX_PIXELS) {
        trace("Could not read image " + what + ": size " + std::to_string(w) + "x" + std::to_string(h));
        return nullptr;
    }
    // Created empty and given its size afterwards, so no pixel buffer is allocated before the
    // decode.
    auto bmp = make<BitmapData>(0, 0, true, 0);
    bmp->width = w;
    bmp->height = h;
    bmp->what = what;
    bmp->markDirty();
    // Decoding can wait because the checksums make a later failure unlikely. Anything else, other
    // formats included, is decoded now so that an error can still return null; such a bitmap has
    // no encoded bytes, and textureUploaded never drops its pixels.
    if (pngIsWhole(data, size)) {
        bmp->encoded = std::move(bytes);
        bmp->pixelsReady = false;
        bmp->pristine = true;
        return bmp;
    }
    unsigned char* rgba = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    ++decodes;
    if (rgba == nullptr) {
        trace("Could not read image " + what + ": " + stbi_failure_reason());
        return nullptr;
    }
    bmp->adoptStraight(rgba);
    return bmp;
}

Ref<BitmapData> BitmapData::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        trace("Could not find image " + path);
        return nullptr;
    }
    // Read at its exact size: the bytes stay with the bitmap until it is decoded, so the slack a
    // growing read leaves would stay too.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; that, an empty file and a short read all end as an empty vector,
    // which fromEncoded reports and turns into null.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes;
    if (size > 0) {
        bytes.resize(size_t(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
    }
    return fromEncoded(std::move(bytes), path);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return premultipliedToArgb(pixelBytes() + (size_t(y) * width + x) * 4);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // An opaque bitmap keeps alpha at 255 whatever the caller passes: 0x00FF0000 is stored as
    // solid red.
    if (!transparent) argb |= 0xFF000000u;
    argbToPremultiplied(argb, pixelBytes() + (size_t(y) * width + x) * 4);
    markDirty();
}

void BitmapData::fillRect(const FlxRect& area, uint32_t argb) {
    if (!transparent) argb |= 0xFF000000u;
    // Both edges are rounded, not the width, so adjoining areas neither overlap nor leave a gap: x
    // 0.4 with width 1.2 fills columns 0 and 1, and an area starting at 1.6 begins at column 2.
    int x0 = std::max(0, int(std::lround(area.x))), y0 = std::max(0, int(std::lround(area.y)));
    int x1 = std::min(width, int(std::lround(area.x + area.width)));
    int y1 = std::min(height, int(std::lround(area.y + area.height)));
    uint8_t px[4];
    argbToPremultiplied(argb, px);
    uint32_t word;
    std::memcpy(&word, px, 4);
    uint8_t* bytes = pixelBytes();
    for (int y = y0; y < y1; y++) {
        uint8_t* row = bytes + (size_t(y) * width) * 4;
        for (int x = x0; x < x1; x++) std::memcpy(row + size_t(x) * 4, &word, 4);
    }
    markDirty();
}

void BitmapData::copyPixels(const BitmapData& source, const FlxRect& sourceRect, const FlxPoint& destPoint,
                            bool mergeAlpha) {
    int sx = int(std::lround(sourceRect.x)), sy = int(std::lround(sourceRect.y));
    int w = int(std::lround(sourceRect.width)), h = int(std::lround(sourceRect.height));
    int dx = int(std::lround(destPoint.x)), dy = int(std::lround(destPoint.y));
    // Clip against both bitmaps.
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    // Cutting at one bitmap's top or left moves the start in the other by the same amount. With sy
    // = -3, h = 10 and dy = 5 this gives h = 7, dy = 8 and sy = 0.
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    if (dx < 0) w += dx, sx -= dx, dx = 0;
    if (dy < 0) h += dy, sy -= dy, dy = 0;
    w = std::min({w, source.width - sx, width - dx});
    h = std::min({h, source.height - sy, height - dy});
    if (w <= 0 || h <= 0) return;
    // Row copies through a temporary so a bitmap can copy onto itself.
    std::vector<uint8_t> row(size_t(w) * 4);
    const uint8_t* from = source.pixelBytes();
    uint8_t* to = pixelBytes();
    for (int y = 0; y < h; y++) {
        const uint8_t* s = from + (size_t(sy + y) * source.width + sx) * 4;
        std::memcpy(row.data(), s, row.size());
        uint8_t* d = to + (size_t(dy + y) * width + dx) * 4;
        if (!mergeAlpha) {
            std::memcpy(d, row.data(), row.size());
            if (!transparent)
                for (int x = 0; x < w; x++) d[x * 4 + 3] = 255;
        } else {
            // No alpha repair is needed for an opaque target: over alpha 255 the blend gives a +
            // (255 - a) = 255.
            for (int x = 0; x < w; x++) blendOver(d + x * 4, row.data() + x * 4);
        }
    }
    markDirty();
}

void BitmapData::draw(const BitmapData& source, const FlxMatrix& matrix, const FlxColorTransform* ct,
                      bool smoothing, const std::optional<FlxRect>& clip) {
    if (source.width == 0 || source.height == 0 || width == 0 || height == 0) return;
    FlxMatrix inv = matrix;
    // A matrix without an inverse squashes the source to no area, so nothing is drawn.
    if (!inv.invert()) return;
    // Destination bounds of the transformed source.
    double xs[4] = {0, double(source.width), double(source.width), 0};
    double ys[4] = {0, 0, double(source.height), double(source.height)};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme.
    for (int i = 0; i < 4; i++) {
        double tx = matrix.transformX(xs[i], ys[i]), ty = matrix.transformY(xs[i], ys[i]);
        minX = std::min(minX, tx), maxX = std::max(maxX, tx);
        minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
    FlxRect bounds = rect();
    if (clip) bounds = bounds.intersection(*clip);
    int x0 = std::max(int(std::floor(std::max(minX, bounds.x))), 0);
    int y0 = std::max(int(std::floor(std::max(minY, bounds.y))), 0);
    int x1 = std::min(int(std::ceil(std::min(maxX, bounds.right()))), width);
    int y1 = std::min(int(std::ceil(std::min(maxY, bounds.bottom()))), height);
    const uint8_t* from = source.pixelBytes();
    uint8_t* to = pixelBytes();
    auto sampleNearest = [&](double u, double v, uint8_t* out) {
        int ix = int(std::floor(u)), iy = int(std::floor(v));
        if (ix < 0 || iy < 0 || ix >= source.width || iy >= source.height) return false;
        std::memcpy(out, from + (size_t(iy) * source.width + ix) * 4, 4);
        return true;
    };
    auto texel = [&](int ix, int iy, int c) -> double {
        ix = std::clamp(ix, 0, source.width - 1);
        iy = std::clamp(iy, 0, source.height - 1);
        return from[(size_t(iy) * source.width + ix) * 4 + c];
    };
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            // Walks destination pixels and maps each centre back into the source, so enlarging
            // leaves no holes. At scale 2, column 1 has centre 1.5 and reads u = 0.75, texel 0;
            // column 2 reads 1.25, texel 1.
            double cx = x + 0.5, cy = y + 0.5;
            double u = inv.transformX(cx, cy), v = inv.transformY(cx, cy);
            uint8_t s[4];
            if (u < 0 || v < 0 || u >= source.width || v >= source.height) continue;
            if (smoothing) {
                // Texel centres lie at half coordinates, so shift by 0.5 to find the two
                // neighbours: u = 0.75 mixes 3/4 of texel 0 with 1/4 of texel 1. At u = 0.25 the
                // left neighbour is -1, which texel() clamps to the edge. Mixing premultiplied
                // values keeps transparent texels from tinting the result.
                double fu = u - 0.5, fv = v - 0.5;
                int iu = int(std::floor(fu)), iv = int(std::floor(fv));
                double au = fu - iu, av = fv - iv;
                for (int c = 0; c < 4; c++) {
                    double top = texel(iu, iv, c) * (1 - au) + texel(iu + 1, iv, c) * au;
                    double bot = texel(iu, iv + 1, c) * (1 - au) + texel(iu + 1, iv + 1, c) * au;
                    s[c] = uint8_t(std::lround(top * (1 - av) + bot * av));
                }
            } else if (!sampleNearest(u, v, s)) {
                continue;
            }
            // Multipliers and offsets apply to straight colours, so the sample is converted there
            // and back. Offsets are in 0..255 units: 200 with multiplier 0.5 and offset 20 becomes
            // 120.
            if (ct && !ct->isIdentity()) {
                uint32_t argb = premultipliedToArgb(s);
                auto ch = [](double c, double m, double o) {
                    return unsigned(std::clamp(std::lround(c * m + o), 0L, 255L));
                };
                unsigned a = ch(argb >> 24, ct->alphaMultiplier, ct->alphaOffset);
                unsigned r = ch((argb >> 16) & 0xFF, ct->redMultiplier, ct->redOffset);
                unsigned g = ch((argb >> 8) & 0xFF, ct->greenMultiplier, ct->greenOffset);
                unsigned b = ch(argb & 0xFF, ct->blueMultiplier, ct->blueOffset);
                argbToPremultiplied((a << 24) | (r << 16) | (g << 8) | b, s);
            }
            uint8_t* d = to + (size_t(y) * width + x) * 4;
            blendOver(d, s);
            if (!transparent) d[3] = 255;
        }
    }
    markDirty();
}

Ref<BitmapData> BitmapData::clone() const {
    auto copy = make<BitmapData>(width, height, transparent, 0);
    // The sizes differ if the copy could not allocate its buffer; it then stays empty. The clone
    // receives decoded pixels, not the encoded file bytes.
    if (copy->byteSize() == byteSize() && byteSize() > 0)
        std::memcpy(copy->pixels.get(), pixelBytes(), byteSize());
    copy->markDirty();
    return copy;
}

void BitmapData::dispose() {
    pixels.reset();
    // Marked ready although there is no buffer, so a later read does not try to decode the cleared
    // bytes.
    pixelsReady = true;
    encoded.clear();
    encoded.shrink_to_fit();
    width = height = 0;
    markDirty();
}

std::vector<uint8_t> BitmapData::encodePng() const {
    std::vector<uint8_t> out;
    if (width == 0 || height == 0) return out;
    // PNG stores straight alpha, so the pixels are converted back into a temporary buffer first.
    std::vector<uint8_t> straight(byteSize());
    const uint8_t* bytes = pixelBytes();
    for (size_t i = 0; i < straight.size(); i += 4) {
        uint32_t argb = premultipliedToArgb(bytes + i);
        straight[i + 0] = uint8_t(argb >> 16);
        straight[i + 1] = uint8_t(argb >> 8);
        straight[i + 2] = uint8_t(argb);
        straight[i + 3] = uint8_t(argb >> 24);
    }
    // stb may deliver the file in several pieces, so each call appends.
    auto writer = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(writer, &out, width, height, 4, straight.data(), width * 4);
    return out;
}

bool BitmapData::savePng(const std::string& path) const {
    auto png = encodePng();
    if (png.empty()) {
        trace("Could not encode image for " + path);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both opening
    // and writing.
    if (!out) {
        trace("Could not write image " + path);
        return false;
    }
    return true;
}
