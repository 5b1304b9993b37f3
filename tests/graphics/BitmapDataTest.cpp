/*
 * Exercises bitmaps from single pixels up to the graphic cache: clipping, blending, matrix
 * drawing, PNG coding and the counting of a graphic's users. PNG pixels are decoded at the first
 * read, may be dropped after a texture upload and are decoded again when needed, so several tests
 * watch a decode counter or the traces to see when that happens. Damaged files are made here from
 * good ones, some refused at loading and one failing only at decoding. The cache tests change
 * global state, so they clear the cache or put the loader back.
 */
#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "util/Trace.h"

#include "support/TraceCapture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// VELMORA_DATA_DIR must be set before these tests run; the files they write go into that
// directory.
std::string tempPath(const std::string& name) {
    return (std::filesystem::path(std::getenv("VELMORA_DATA_DIR")) / name).string();
}

// Binary mode keeps line-end bytes as they are. The stream is a temporary, so the file is flushed
// and closed when the statement ends and can be read at once; with no bytes an empty file is still
// created.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

TEST(BitmapData, PixelsKeepStraightColoursThroughPremultipliedStorage) {
    BitmapData bmp(4, 3, true, 0);
    bmp.setPixel32(1, 1, 0x80FF4000);
    bmp.setPixel32(2, 2, 0xFF123456);
    // Half alpha loses a little precision, never more than one step per channel.
    uint32_t half = bmp.getPixel32(1, 1);
    // Alpha is exact, while colours are multiplied by it and divided back: 0x40 at alpha 0x80 is
    // stored as about 32 and returns as 32 × 255 / 128 = 63.75, hence the tolerance of 1. At full
    // alpha nothing is lost, so the next pixel is compared exactly.
    EXPECT_EQ(half >> 24, 0x80u);
    EXPECT_NEAR(double((half >> 16) & 0xFF), 255, 1);
    EXPECT_NEAR(double((half >> 8) & 0xFF), 0x40, 1);
    EXPECT_EQ(bmp.getPixel32(2, 2), 0xFF123456u);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    // Outside the bitmap: reads give 0, writes are ignored.
    EXPECT_EQ(bmp.getPixel32(-1, 0), 0u);
    // With a width of 4 the last column is 3, so x = 4 is the first one outside.
    bmp.setPixel32(4, 0, 0xFFFFFFFF);
    // Sizes past the limit give an empty bitmap, not a huge allocation.
    testing::internal::CaptureStdout();
    // 100000 × 100000 pixels at 4 bytes each would be 40 GB, and the pixel count alone does not
    // fit 32 bits. Standard output is captured around this so that a message about the size stays
    // out of the test's output.
    BitmapData huge(100000, 100000);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(huge.width, 0);
    EXPECT_EQ(huge.byteSize(), 0u);
    EXPECT_EQ(huge.getPixel32(0, 0), 0u);
    // An opaque bitmap forces alpha.
    BitmapData opaque(2, 2, false, 0x00112233);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF112233u);
}

TEST(BitmapData, FillAndCopyAreClippedAndMarkDirty) {
    BitmapData dst(8, 8, true, 0);
    // The flag is lowered and the version noted first, so that a change in either can only come
    // from fillRect.
    dst.dirty = false;
    uint64_t v = dst.version;
    // The rectangle spans x from -2 to 2 and y from 6 to 16, which leaves columns 0 and 1 of rows
    // 6 and 7; (2, 6) is the first pixel to its right.
    dst.fillRect({-2, 6, 4, 10}, 0xFFFF0000);
    EXPECT_TRUE(dst.dirty);
    EXPECT_GT(dst.version, v);
    EXPECT_EQ(dst.getPixel32(0, 7), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(1, 6), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(2, 6), 0u);

    BitmapData src(4, 4, true, 0x800000FF);
    src.setPixel32(0, 0, 0xFF00FF00);
    // Only the source's top-left 2 × 2 pixels fit at (6, 6) in an 8 × 8 bitmap, so the target's
    // (7, 7) comes from source (1, 1) and keeps its half alpha.
    dst.copyPixels(src, {0, 0, 4, 4}, {6, 6});
    EXPECT_EQ(dst.getPixel32(6, 6), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(7, 7) >> 24, 0x80u);
    // Merging blends over what is there instead of replacing it.
    BitmapData base(1, 1, true, 0xFFFF0000);
    BitmapData over(1, 1, true, 0x800000FF);
    base.copyPixels(over, {0, 0, 1, 1}, {0, 0}, true);
    uint32_t mixed = base.getPixel32(0, 0);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    // Blue at alpha 128 of 255 leaves 255 - 128 = 127 of the red and adds 128 of blue; the opaque
    // pixel below keeps the result opaque.
    EXPECT_NEAR(double((mixed >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(double(mixed & 0xFF), 128, 2);
}

TEST(BitmapData, DrawWithMatrixScalesAndFlips) {
    BitmapData src(2, 1, true, 0);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0xFF0000FF);
    BitmapData dst(4, 2, true, 0);
    FlxMatrix m;
    // A point x goes to 4 - 2x: source pixel 0 lands on columns 2 and 3, pixel 1 on columns 0 and
    // 1. Without the move by 4 the mirrored image would lie wholly at negative x, outside the
    // target.
    m.scale(-2, 2).translate(4, 0); // mirrored, doubled
    dst.draw(src, m);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(3, 1), 0xFFFF0000u);
}

TEST(BitmapData, PngRoundTrip) {
    BitmapData bmp(3, 2, true, 0);
    bmp.setPixel32(0, 0, 0xFFFF0000);
    bmp.setPixel32(2, 1, 0xFF00FF00);
    // The colours are either opaque or fully transparent, so premultiplied storage costs no
    // precision and the comparisons after decoding can be exact.
    auto png = bmp.encodePng();
    ASSERT_FALSE(png.empty());
    auto back = BitmapData::fromBytes(png.data(), png.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(back->getPixel32(2, 1), 0xFF00FF00u);
    EXPECT_EQ(back->getPixel32(1, 0), 0u);
}

TEST(BitmapData, BadImagesAreTracedOnceAndGiveNothing) {
    BitmapData bmp(4, 4, true, 0xFFFFFFFF);
    auto png = bmp.encodePng();
    // Half a file still starts with a valid PNG header, so this case shows that an incomplete
    // image is refused at loading and not left to fail at its first read.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool write;
    };
    const Case cases[] = {
        {"truncated.png", truncated, true},
        {"text.png", text, true},
        {"empty.png", {}, true},
        {"missing.png", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = tempPath(c.name);
        if (c.write) writeFile(path, c.bytes);
        TraceCapture traces;
        EXPECT_EQ(BitmapData::fromFile(path), nullptr);
        // Counted before the second load below, so the single line belongs to fromFile; it has to
        // name the file.
        ASSERT_EQ(traces.lines.size(), 1u);
        EXPECT_NE(traces.lines[0].find(c.name), std::string::npos);
        // Through the cache: no graphic, and nothing cached under the key.
        EXPECT_EQ(FlxGraphic::fromAssetKey(path), nullptr);
        EXPECT_FALSE(FlxG::bitmap.checkCache(path));
    }
}

namespace {

// The CRC-32 that PNG uses, worked bit by bit: lowest bit first with the reflected polynomial,
// starting from all ones and inverted at the end.
uint32_t pngCrc(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; i++) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; k++) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// A PNG whose compressed pixel data is garbage under a right checksum: only decoding finds out.
std::vector<uint8_t> pngWithGarbageData(std::vector<uint8_t> png) {
    const std::string text(png.begin(), png.end());
    // A PNG chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte checksum, so
    // the length sits just before the type found here. The input must contain an IDAT chunk; only
    // the first is changed.
    const size_t type = text.find("IDAT");
    const size_t length = size_t(png[type - 4]) << 24 | size_t(png[type - 3]) << 16 |
                          size_t(png[type - 2]) << 8 | size_t(png[type - 1]);
    // 0xFF is no valid start of a zlib stream, so decoding fails from the first data byte. The
    // length stays as it was and the chunks after this one do not move.
    for (size_t i = 0; i < length; i++) png[type + 4 + i] = 0xFF;
    // The checksum covers the type and the data but not the length field, hence length + 4 bytes
    // from the type on. It is stored highest byte first.
    const uint32_t crc = pngCrc(png.data() + type, length + 4);
    for (int i = 0; i < 4; i++) png[type + 4 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

} // namespace

TEST(BitmapData, AWholePngIsDecodedAtItsFirstReadAndAnUploadLetsTheCopyGoOnce) {
    BitmapData source(5, 3, true, 0);
    source.setPixel32(4, 2, 0xFF336699);
    const auto png = source.encodePng();
    // The counter is shared by all bitmaps, so the test compares against its value here and not
    // against zero.
    const uint64_t decodesBefore = BitmapData::decodeCount();
    auto bmp = BitmapData::fromBytes(png.data(), png.size(), "picture.png");
    ASSERT_TRUE(bmp);
    // The size is known from the header alone.
    EXPECT_EQ(std::make_pair(bmp->width, bmp->height), std::make_pair(5, 3));
    EXPECT_EQ(bmp->byteSize(), 5u * 3u * 4u);
    EXPECT_FALSE(bmp->pixelsDecoded());
    EXPECT_EQ(BitmapData::decodeCount(), decodesBefore);
    EXPECT_EQ(bmp->getPixel32(4, 2), 0xFF336699u);
    EXPECT_TRUE(bmp->pixelsDecoded());
    EXPECT_EQ(BitmapData::decodeCount(), decodesBefore + 1);
    // The texture holds them now; the next read decodes again, and from then on they stay.
    bmp->textureUploaded();
    EXPECT_FALSE(bmp->pixelsDecoded());
    EXPECT_EQ(bmp->getPixel32(4, 2), 0xFF336699u);
    bmp->textureUploaded();
    EXPECT_TRUE(bmp->pixelsDecoded());
    EXPECT_EQ(BitmapData::decodeCount(), decodesBefore + 2);

    // Pixels changed by the game are never let go: the file no longer holds them.
    for (const bool throughData : {false, true}) {
        SCOPED_TRACE(throughData ? "written through data()" : "setPixel32");
        auto changed = BitmapData::fromBytes(png.data(), png.size());
        ASSERT_TRUE(changed);
        // Both ways make pixel (0, 0) opaque red. Bytes 0 and 3 are its red and alpha; a write
        // through the pointer goes unseen by the bitmap, so markDirty has to report it.
        if (throughData)
            changed->data()[0] = 255, changed->data()[3] = 255, changed->markDirty();
        else
            changed->setPixel32(0, 0, 0xFFFF0000);
        changed->textureUploaded();
        EXPECT_TRUE(changed->pixelsDecoded());
        EXPECT_EQ(changed->getPixel32(0, 0), 0xFFFF0000u);
    }
}

TEST(BitmapData, APngThatFailsOnlyWhenDecodedIsTracedAndLeftTransparentAtItsSize) {
    BitmapData source(4, 4, true, 0xFFFFFFFF);
    const auto bad = pngWithGarbageData(source.encodePng());
    TraceCapture traces;
    auto bmp = BitmapData::fromBytes(bad.data(), bad.size(), "garbage.png");
    ASSERT_TRUE(bmp);
    // Header and checksum are right, so loading succeeds without a trace; the failure shows up at
    // the first pixel read below.
    EXPECT_TRUE(traces.lines.empty());
    EXPECT_EQ(bmp->getPixel32(1, 1), 0u);
    EXPECT_EQ(std::make_pair(bmp->width, bmp->height), std::make_pair(4, 4));
    ASSERT_EQ(traces.lines.size(), 1u);
    EXPECT_NE(traces.lines[0].find("garbage.png"), std::string::npos);
    // Once: the transparent pixels are the bitmap's own from then on.
    bmp->textureUploaded();
    // Had the upload dropped these pixels, this read would decode the bad data again and add a
    // second trace.
    EXPECT_EQ(bmp->getPixel32(1, 1), 0u);
    EXPECT_EQ(traces.lines.size(), 1u);
}

TEST(BitmapCache, LoaderMissesAreTracedOncePerId) {
    auto saved = FlxG::bitmap.loader;
    int calls = 0;
    FlxG::bitmap.loader = [&](const std::string&) -> Ref<BitmapData> {
        calls++;
        return nullptr;
    };
    TraceCapture traces;
    for (int i = 0; i < 3; i++) EXPECT_EQ(FlxGraphic::fromAssetKey("images/nothing"), nullptr);
    // The loader is asked again at each try: a miss is not remembered as a result, only its trace
    // is held back.
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(traces.lines.size(), 1u);
    EXPECT_NE(traces.lines[0].find("images/nothing"), std::string::npos);
    // The test's loader refers to a local counter, so it must be gone before the test returns.
    FlxG::bitmap.loader = saved;
}

TEST(BitmapCache, UseCountPersistenceAndPurge) {
    // The counts below are absolute, so the cache has to start empty.
    FlxG::bitmap.clearCache();
    auto a = FlxGraphic::fromRectangle(2, 2, 0xFFFF0000);
    auto b = FlxGraphic::fromRectangle(2, 2, 0xFFFF0000);
    EXPECT_EQ(a, b); // same size and colour share one graphic
    auto unique = FlxGraphic::fromRectangle(2, 2, 0xFFFF0000, true);
    EXPECT_NE(unique, a);
    EXPECT_NE(unique->key, a->key);
    EXPECT_EQ(FlxG::bitmap.count(), 2u);

    // Losing the last user removes a non-persistent graphic at once.
    a->incrementUseCount();
    a->incrementUseCount();
    a->decrementUseCount();
    // The count goes 2, then 1, and the graphic stays; the next decrement brings it to 0, which
    // removes and destroys it. The reference in a still keeps the object itself alive, so its key
    // and state can be read afterwards.
    EXPECT_TRUE(FlxG::bitmap.checkCache(a->key));
    a->decrementUseCount();
    EXPECT_FALSE(FlxG::bitmap.checkCache(a->key));
    EXPECT_TRUE(a->isDestroyed());

    // A state switch purges unused non-persistent graphics, keeps persistent and used ones.
    auto kept = FlxGraphic::fromRectangle(1, 1, 0xFF00FF00);
    kept->persist = true;
    auto used = FlxGraphic::fromRectangle(1, 1, 0xFF0000FF);
    used->incrementUseCount();
    // unique has had no user yet, so no drop to zero ever removed it; this purge does. kept stays
    // for its persist flag, used for its count of 1.
    FlxG::bitmap.clearUnused();
    auto keys = FlxG::bitmap.keys();
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_TRUE(FlxG::bitmap.checkCache(kept->key));
    EXPECT_TRUE(FlxG::bitmap.checkCache(used->key));
    EXPECT_FALSE(FlxG::bitmap.checkCache(unique->key));
    // Removal by key does not wait for users: the graphic is destroyed with its count still at 1.
    FlxG::bitmap.removeByKey(used->key);
    EXPECT_TRUE(used->isDestroyed());
    // Unlike the purge, this takes the persistent graphic too.
    FlxG::bitmap.clearCache();
    EXPECT_EQ(FlxG::bitmap.count(), 0u);
}
