/*
 * Checks how texture atlases and tile grids are cut into frames, from Sparrow XML, packer text and
 * a plain grid. The atlas tests share a small sheet with three marked pixels, so a frame can be
 * checked by its numbers and then by the colours read back through a sprite. Where traces are
 * counted, the capture starts after the sheet is built, so the lines come from parsing alone. The
 * graphics have fixed keys, so the tests end by clearing the bitmap cache and leave nothing for
 * the next one.
 */
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "graphics/FlxTileFrames.h"
#include "util/Trace.h"

#include "support/TraceCapture.h"

#include <gtest/gtest.h>

namespace {

// Eight entries, one per rule: the last three have a number that is not whole and valid ("abc",
// "12px", a width of -2), "edge" reaches past the 64 × 64 sheet, and plain0001 comes twice with
// different rectangles so the test can tell which one was found.
const char* ATLAS = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="sheet.png">
  <SubTexture name="plain0001" x="0" y="0" width="10" height="8"/>
  <SubTexture name="trim0000" x="10" y="0" width="6" height="4" frameX="-2" frameY="-3" frameWidth="12" frameHeight="10"/>
  <SubTexture name="turned0000" x="20" y="0" width="4" height="6" rotated="true"/>
  <SubTexture name="edge" x="60" y="60" width="10" height="10"/>
  <SubTexture name="plain0001" x="30" y="30" width="2" height="2"/>
  <SubTexture name="badY" x="1" y="abc" width="2" height="2"/>
  <SubTexture name="unit" x="12px" y="0" width="2" height="2"/>
  <SubTexture name="negative" x="0" y="0" width="-2" height="2"/>
</TextureAtlas>)";

// The marked pixels follow the rotated layout: source pixel (sx, sy) of turned0000 is stored at
// (20 + 3 - sy, sx). So source (0, 0) is at (23, 0) and source (5, 3) at (20, 5).
Ref<FlxGraphic> sheet() {
    auto bmp = make<BitmapData>(64, 64, true, 0);
    bmp->setPixel32(10, 0, 0xFFFF0000); // first stored pixel of trim0000
    bmp->setPixel32(23, 0, 0xFF00FF00); // stored top-right of turned0000 = its source top-left
    bmp->setPixel32(20, 5, 0xFF0000FF); // stored bottom-left = its source bottom-right
    return FlxGraphic::fromBitmapData(bmp, false, "sheet");
}

} // namespace

TEST(SparrowAtlas, TrimmedRotatedClampedAndDuplicateFrames) {
    auto graphic = sheet();
    TraceCapture traces;
    auto frames = FlxAtlasFrames::fromSparrow(graphic, ATLAS);
    ASSERT_TRUE(frames);
    // Three entries with bad numbers are skipped, reported in one line.
    EXPECT_EQ(traces.lines.size(), 1u);
    // Eight entries less three bad ones; the second plain0001 still counts as a frame, though a
    // lookup by name does not reach it.
    ASSERT_EQ(frames->numFrames(), 5u);

    auto plain = frames->getByName("plain0001");
    EXPECT_EQ(plain->frame, FlxRect(0, 0, 10, 8)); // first of a repeated name wins
    EXPECT_EQ(plain->sourceSize, FlxPoint(10, 8));
    EXPECT_EQ(plain->offset, FlxPoint(0, 0));

    auto trim = frames->getByName("trim0000");
    // The offset is the negated frameX and frameY: -2 and -3 put the stored 6 × 4 pixels at (2, 3)
    // inside the 12 × 10 source.
    EXPECT_EQ(trim->offset, FlxPoint(2, 3));
    EXPECT_EQ(trim->sourceSize, FlxPoint(12, 10));

    auto turned = frames->getByName("turned0000");
    EXPECT_EQ(turned->angle, FlxFrameAngle::ANGLE_90);
    EXPECT_EQ(turned->sourceSize, FlxPoint(6, 4)); // untrimmed: the stored size turned back
    EXPECT_EQ(turned->contentWidth(), 6);

    // Clipped to the sheet: from 60 only 64 - 60 = 4 pixels are left each way.
    EXPECT_EQ(frames->getByName("edge")->frame, FlxRect(60, 60, 4, 4));
    EXPECT_FALSE(frames->exists("badY"));

    // Source pixels come back in place through a sprite.
    FlxSprite s;
    s.setFrames(frames);
    s.animation.setFrameName("trim0000");
    EXPECT_EQ(s.frameWidth, 12);
    // Sheet pixel (10, 0) is the frame's first stored pixel, so the trim offset moves it to (2,
    // 3); (0, 0) lies in the trimmed margin and reads as transparent.
    EXPECT_EQ(s.getPixelAt(2, 3), 0xFFFF0000u);
    EXPECT_EQ(s.getPixelAt(0, 0), 0u);
    s.animation.setFrameName("turned0000");
    EXPECT_EQ(s.frameWidth, 6);
    EXPECT_EQ(s.frameHeight, 4);
    EXPECT_EQ(s.getPixelAt(0, 0), 0xFF00FF00u);
    EXPECT_EQ(s.getPixelAt(5, 3), 0xFF0000FFu);

    // Parsed once per image and description.
    EXPECT_EQ(FlxAtlasFrames::fromSparrow(graphic, ATLAS), frames);
    FlxG::bitmap.clearCache();
}

TEST(SparrowAtlas, BadInputGivesNoFramesAndOneTrace) {
    auto graphic = sheet();
    struct Case {
        const char* name;
        std::string xml;
    };
    // Text cut off inside a tag, text that is no XML, and a name with no file behind it must end
    // alike: null and a single trace.
    const Case cases[] = {
        {"unclosed", "<TextureAtlas><SubTexture name=\"a\" x=\"0\""},
        {"not xml at all", "<<<>>>"},
        {"missing file", "no/such/atlas.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TraceCapture traces;
        EXPECT_EQ(FlxAtlasFrames::fromSparrow(graphic, c.xml), nullptr);
        EXPECT_EQ(traces.lines.size(), 1u);
    }
    // A missing image: no frames, traced once.
    TraceCapture traces;
    EXPECT_EQ(FlxAtlasFrames::fromSparrow("no/such/image.png", ATLAS), nullptr);
    EXPECT_EQ(traces.lines.size(), 1u);
    FlxG::bitmap.clearCache();
}

TEST(PackerAtlas, LinesBlankLinesAndBadNumbers) {
    auto graphic = sheet();
    TraceCapture traces;
    // The numbers after the equals sign are x, y, width and height. The empty line and the one of
    // spaces with a carriage return are passed over without a trace, and b shows that a Windows
    // line end does not spoil the last number.
    auto frames =
        FlxAtlasFrames::fromSpriteSheetPacker(graphic, "a = 0 0 4 4\n\n  \r\nb = 4 0 2 3\r\nc = x 0 1 1\n");
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->numFrames(), 2u);
    EXPECT_EQ(frames->getByName("b")->frame, FlxRect(4, 0, 2, 3));
    EXPECT_EQ(frames->getByName("b")->sourceSize, FlxPoint(2, 3));
    EXPECT_EQ(traces.lines.size(), 1u); // the bad line
    FlxG::bitmap.clearCache();
}

TEST(TileFrames, RowMajorPartialTilesDropped) {
    auto graphic = FlxGraphic::fromBitmapData(make<BitmapData>(10, 7, true, 0), false, "tiles");
    auto tiles = FlxTileFrames::fromGraphic(graphic, 4, 3);
    ASSERT_TRUE(tiles);
    // 10 / 4 and 7 / 3 both round down to 2, so the last 2 pixel columns and the last pixel row
    // belong to no tile.
    ASSERT_EQ(tiles->numFrames(), 4u); // 2 columns × 2 rows
    EXPECT_EQ(tiles->frames[1]->frame, FlxRect(4, 0, 4, 3));
    EXPECT_EQ(tiles->frames[2]->frame, FlxRect(0, 3, 4, 3));
    EXPECT_EQ(FlxTileFrames::fromGraphic(graphic, 4, 3), tiles);
    // A tile wider than the 10 pixel image leaves no whole column, which gives null and not an
    // empty set.
    EXPECT_EQ(FlxTileFrames::fromGraphic(graphic, 11, 3), nullptr);
    FlxG::bitmap.clearCache();
}
