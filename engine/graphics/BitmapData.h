#pragma once
// A CPU bitmap: RGBA bytes, premultiplied alpha, row-major from the top. Colours passed in and out
// are 0xAARRGGBB, not premultiplied. Every change sets `dirty` and bumps `version`, so the renderer
// re-uploads the texture before its next use.
//
// A PNG read from a file or from memory keeps only its compressed bytes until its pixels are first
// read or drawn: content loads many images "in case" (an atlas for a box that never opens), and a
// decoded image is twenty to a hundred times its file. Once the renderer holds a texture of an
// unchanged PNG it drops the decoded copy; a later read decodes it again (and keeps it).

#include "core/FlxPoint.h"
#include "core/FlxRect.h"
#include "core/Ref.h"
#include "graphics/FlxColorTransform.h"
#include "graphics/FlxMatrix.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BitmapData {
public:
    // A w×h bitmap filled with `fillColor`; a non-transparent bitmap forces alpha to 255.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // PNG (or any format stb_image reads) from a file or from memory. On failure: traced once with
    // the reason, null returned. A whole PNG (every chunk's checksum right) is decoded when its pixels
    // are first needed; other formats and damaged PNGs are decoded at once.
    static Ref<BitmapData> fromFile(const std::string& path);
    static Ref<BitmapData> fromBytes(const uint8_t* data, size_t size, const std::string& what = "image");
    // Straight (non-premultiplied) RGBA bytes, e.g. from a decoder.
    static Ref<BitmapData> fromRGBA(int width, int height, const uint8_t* straightRGBA);

    int width = 0;
    int height = 0;
    bool transparent = true;
    bool dirty = true;
    uint64_t version = 0;

    FlxRect rect() const { return {0, 0, double(width), double(height)}; }
    // Premultiplied RGBA bytes, width·height·4. The writable form counts as a change of the
    // pixels for keeping (they are no longer the file's), not for the texture: call markDirty().
    uint8_t* data();
    const uint8_t* data() const;
    size_t byteSize() const { return size_t(width) * size_t(height) * 4; }
    // The pixels are in memory (false while a PNG waits for its first use or after its upload).
    bool pixelsDecoded() const { return pixelsReady; }
    // How many images were decoded from their files since start (for memory checks).
    static uint64_t decodeCount();
    // The renderer has the pixels as a texture: an unchanged PNG lets its decoded copy go, once.
    void textureUploaded();

    uint32_t getPixel32(int x, int y) const;
    // RGB of the pixel, alpha dropped.
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, uint32_t argb);
    void setPixel(int x, int y, uint32_t rgb) { setPixel32(x, y, 0xFF000000u | rgb); }

    void fill(uint32_t argb) { fillRect(rect(), argb); }
    // Replaces the pixels in the rectangle (clipped, rounded to whole pixels).
    void fillRect(const FlxRect& area, uint32_t argb);
    // Copies a rectangle of `source` to `destPoint`; mergeAlpha blends over instead of replacing.
    void copyPixels(const BitmapData& source, const FlxRect& sourceRect, const FlxPoint& destPoint,
                    bool mergeAlpha = false);
    // Draws `source` through `matrix` (source pixels -> these pixels) over this bitmap, nearest or
    // bilinear, optionally colour-transformed, clipped to `clip`.
    void draw(const BitmapData& source, const FlxMatrix& matrix = {},
              const FlxColorTransform* transform = nullptr, bool smoothing = false,
              const std::optional<FlxRect>& clip = std::nullopt);
    Ref<BitmapData> clone() const;
    // Releases the pixels; the bitmap becomes 0×0.
    void dispose();

    // PNG encoding (straight alpha). savePng traces and returns false on failure.
    std::vector<uint8_t> encodePng() const;
    bool savePng(const std::string& path) const;

    // Marks the pixels changed after direct writes through data().
    void markDirty() {
        dirty = true;
        ++version;
        changed();
    }

    // GL texture name owned by the renderer (0 = none yet), valid for the renderer's context
    // generation it was made in.
    unsigned textureId = 0;
    unsigned textureGeneration = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    // The tile textures of a bitmap over the texture limit, with the limit and pixel version they
    // were made for.
    std::vector<unsigned> tileTextureIds;
    int tileLimit = 0;
    uint64_t tileVersion = 0;

private:
    struct FreeBytes {
        void operator()(uint8_t* bytes) const;
    };
    using Pixels = std::unique_ptr<uint8_t[], FreeBytes>;

    static Ref<BitmapData> fromEncoded(std::vector<uint8_t> bytes, const std::string& what);
    // Takes a decoder's straight RGBA buffer, premultiplied in place (no second copy).
    void adoptStraight(uint8_t* straightRGBA);
    void allocate();
    // Decodes a waiting PNG; a file that fails now is traced and left transparent.
    void ensurePixels() const;
    // The pixels differ from the file's from now on: its bytes are of no more use.
    void changed();
    uint8_t* pixelBytes() const {
        ensurePixels();
        return pixels.get();
    }

    mutable Pixels pixels;
    mutable bool pixelsReady = true;
    // The compressed PNG while the pixels can still be had from it.
    std::vector<uint8_t> encoded;
    std::string what;
    // The pixels are the file's, untouched.
    bool pristine = false;
    // Decoded again after an upload: something reads them, so they stay.
    bool keepPixels = false;
};

// Premultiplied RGBA bytes <-> 0xAARRGGBB.
uint32_t premultipliedToArgb(const uint8_t* p);
void argbToPremultiplied(uint32_t argb, uint8_t* out);
