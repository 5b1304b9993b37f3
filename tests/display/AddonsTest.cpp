/*
 * Drives bars, grids, gradients, shapes, flickers and trails by hand and reads back their values,
 * pixels and positions. Time moves only when a test passes it in: bars and trails are updated with
 * 0 elapsed seconds, while the flicker hangs on the global timer manager and is advanced through
 * that. Expected pixels are written as alpha, red, green, blue, so a fully transparent pixel reads
 * 0. The cameras and the bitmap cache are global, so the fixture resets the first before each test
 * and clears the second after it.
 */
#include "core/FlxG.h"
#include "display/FlxBar.h"
#include "display/FlxFlicker.h"
#include "display/FlxGradient.h"
#include "display/FlxGridOverlay.h"
#include "display/FlxShapeBox.h"
#include "display/FlxShapeLine.h"
#include "display/FlxTrail.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
constexpr uint32_t EMPTY = 0xFF000000, FILL = 0xFFFFFFFF;

class AddonsTest : public ::testing::Test {
protected:
    void SetUp() override { FlxG::cameras.reset(); }
    void TearDown() override { FlxG::bitmap.clearCache(); }
};
} // namespace

TEST_F(AddonsTest, BarValueCallbacksAndPercent) {
    double health = 1;
    FlxBar bar(
        0, 0, FlxBarFillDirection::LEFT_TO_RIGHT, 100, 10, [&] { return health; }, 0, 2);
    EXPECT_EQ(bar.getValue(), 1);
    EXPECT_EQ(bar.getPercent(), 50);
    int empties = 0, fills = 0;
    bar.emptyCallback = [&] { empties++; };
    bar.filledCallback = [&] { fills++; };
    // Changing the variable alone does nothing; the bar calls the getter in its update, and 5
    // becomes the maximum 2, which counts as filled.
    health = 5; // followed on update, clamped
    bar.update(0);
    EXPECT_EQ(bar.getValue(), 2);
    EXPECT_EQ(fills, 1);
    bar.setValue(2); // every assignment that lands on an end fires
    EXPECT_EQ(fills, 2);
    // Clamped to the minimum 0, so it lands on the empty end.
    bar.setValue(-1);
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(bar.getPercent(), 0);
    // The percent setter ignores the minimum, as the game's bars do.
    FlxBar offset(0, 0, FlxBarFillDirection::LEFT_TO_RIGHT, 100, 10, nullptr, 10, 20);
    // Half of the range's width of 10 is 5, not the 15 that counting from the minimum would give.
    offset.setPercent(50);
    EXPECT_EQ(offset.getValue(), 10); // 5 clamped up to the minimum
    // Equal ends leave a range of width 0, in which no percentage can be worked out.
    EXPECT_THROW(offset.setRange(3, 3), std::invalid_argument);
    bar.killOnEmpty = true;
    // The bar already stands at 0, so it is the assignment that kills it, not a change of value.
    bar.setValue(0);
    EXPECT_FALSE(bar.exists);
}

// At 50 % the horizontal directions fill 4 of the 8 columns and the vertical ones 1 of the 2 rows.
// Inside out leaves 2 columns free on each side; outside in fills those 2 instead.
TEST_F(AddonsTest, BarFillByDirectionAndDivisions) {
    struct Case {
        FlxBarFillDirection dir;
        const char* rows; // 8×2 picture of the bar at 50 %: '#' filled, '.' empty
    };
    const Case cases[] = {
        {FlxBarFillDirection::LEFT_TO_RIGHT, "####....####...."},
        {FlxBarFillDirection::RIGHT_TO_LEFT, "....####....####"},
        {FlxBarFillDirection::HORIZONTAL_INSIDE_OUT, "..####....####.."},
        {FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN, "##....####....##"},
        {FlxBarFillDirection::TOP_TO_BOTTOM, "########........"},
        {FlxBarFillDirection::BOTTOM_TO_TOP, "........########"},
    };
    for (const auto& c : cases) {
        FlxBar bar(0, 0, c.dir, 8, 2, nullptr, 0, 100);
        bar.createFilledBar(EMPTY, FILL);
        bar.setValue(50);
        auto px = bar.getPixels();
        std::string got;
        // Reads row by row, so the first eight characters are the top row, as in the table.
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 8; x++) got += px->getPixel32(x, y) == FILL ? '#' : '.';
        EXPECT_EQ(got, c.rows) << int(c.dir);
    }
    // Fill length snaps to the divisions: 5 steps of 20 px on a 100 px bar.
    FlxBar bar(0, 0, FlxBarFillDirection::LEFT_TO_RIGHT, 100, 4);
    bar.numDivisions = 5;
    // 59 holds two whole steps of 20, so the length is 40; rounding to the nearest step would give
    // 60.
    bar.setValue(59);
    EXPECT_EQ(bar.fillLength(), 40);
    bar.numDivisions = 0; // treated as 100
    EXPECT_EQ(bar.fillLength(), 59);
    bar.setValue(0);
    // Redraws the bar for the new value before its pixels are read.
    bar.updateBar();
    EXPECT_NE(bar.getPixels()->getPixel32(0, 1), 0xFF00F400u); // nothing filled at 0 %
}

TEST_F(AddonsTest, GridGradientAndShapes) {
    // A cell 10 wide does not fit into a width of 9, so there is no grid to make.
    EXPECT_EQ(FlxGridOverlay::create(10, 10, 9, 40), nullptr);
    // Columns start at 0, 4 and 8 and rows at 0 and 3. The colour follows column plus row: cell
    // (1, 1) has an even sum and takes the first colour, cell (2, 1) an odd one and takes the
    // second.
    auto grid = FlxGridOverlay::createGrid(4, 3, 10, 6, true, 0xFF111111, 0xFF222222);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->getPixel32(0, 0), 0xFF111111u);
    EXPECT_EQ(grid->getPixel32(4, 0), 0xFF222222u);
    EXPECT_EQ(grid->getPixel32(4, 3), 0xFF111111u);
    EXPECT_EQ(grid->getPixel32(9, 5), 0xFF222222u); // clipped edge cell (2, 1)
    // Without alternation only the column decides, so the second row repeats the first and the
    // cells form vertical stripes.
    auto stripes = FlxGridOverlay::createGrid(4, 3, 10, 6, false, 0xFF111111, 0xFF222222);
    EXPECT_EQ(stripes->getPixel32(0, 3), 0xFF111111u);
    EXPECT_EQ(stripes->getPixel32(4, 3), 0xFF222222u);

    auto g = FlxGradient::createGradientBitmapData(2, 5, {0xFF000000, 0xFFFFFFFF});
    EXPECT_EQ(g->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(g->getPixel32(1, 4), 0xFFFFFFFFu);
    // Row 2 of 0 to 4 is halfway: 255 × 0.5 = 127.5, cut down to 127, which is 0x7F.
    EXPECT_EQ(g->getPixel32(0, 2) & 0xFF, 0x7Fu);

    FlxShapeBox box(10, 20, 30, 16, {2, 0xFFFF0000}, 0xFF0000FF);
    // The bitmap adds the line thickness on both sides, 30 + 2 × 2 = 34, while the hitbox keeps
    // the plain 30. The offset of half the thickness lines the two up.
    EXPECT_EQ(box.getPixels()->width, 34);
    EXPECT_EQ(box.getPixels()->height, 20);
    EXPECT_EQ(box.width, 30);
    EXPECT_EQ(box.offset, FlxPoint(1, 1));
    EXPECT_EQ(box.getPixels()->getPixel32(15, 10), 0xFF0000FFu); // inside: fill
    EXPECT_EQ(box.getPixels()->getPixel32(0, 10), 0xFFFF0000u);  // outline, centred on the edge
    // The right edge lies at 1 + 30 = 31 and its line ends before 33, so this last column of the
    // margin stays transparent.
    EXPECT_EQ(box.getPixels()->getPixel32(33, 10), 0u);
    box.shapeWidth = 10; // redrawn at the next draw
    box.draw();
    EXPECT_EQ(box.getPixels()->width, 14);

    FlxShapeLine line(0, 0, {0, 0}, {10, 0}, {3, 0xFF00FF00});
    // 10 + 2 × 3 = 16. For a line the offset is the whole thickness, not half as for the box, so
    // the stroke is centred on row 3.
    EXPECT_EQ(line.getPixels()->width, 16);
    EXPECT_EQ(line.width, 10);
    EXPECT_EQ(line.offset, FlxPoint(3, 3));
    EXPECT_EQ(line.getPixels()->getPixel32(8, 3), 0xFF00FF00u);
    EXPECT_EQ(line.getPixels()->getPixel32(8, 8), 0u);
}

TEST_F(AddonsTest, FlickerTogglesThenSettles) {
    auto s = make<FlxSprite>();
    int done = 0, ticks = 0;
    // 0.5 seconds at 0.1 each make five ticks, and every tick flips the visibility. The end
    // visibility is false, so the sprite stays hidden in the three updates after the last tick.
    FlxFlicker::flicker(
        s, 0.5, 0.1, false, true, [&](FlxFlicker&) { done++; }, [&](FlxFlicker&) { ticks++; });
    EXPECT_TRUE(FlxFlicker::isFlickering(s.get()));
    auto& timers = FlxTimer::globalManager();
    std::vector<bool> seen;
    for (int i = 0; i < 8; i++) {
        timers.update(0.1);
        seen.push_back(s->visible);
    }
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, false, false, false}));
    EXPECT_FALSE(FlxFlicker::isFlickering(s.get()));

    // Stopping shows the object again; a flicker shorter than one interval still ends.
    FlxFlicker::flicker(s, 0);
    timers.update(0.05);
    FlxFlicker::stopFlickering(s.get());
    EXPECT_TRUE(s->visible);
    // This is a tenth of one interval. Rounded down it would be 0 loops, which a timer takes as
    // endless, so at least one tick has to be counted.
    FlxFlicker::flicker(s, 0.01, 0.1, false);
    timers.update(0.1);
    EXPECT_FALSE(FlxFlicker::isFlickering(s.get()));
}

TEST_F(AddonsTest, TrailFollowsRecordedPositions) {
    auto target = make<FlxSprite>(0, 0);
    target->makeGraphic(4, 4);
    auto trail = make<FlxTrail>(target, "", 3, 1, 0.5, 0.1);
    ASSERT_EQ(trail->length(), 3);
    // Each copy is fainter by 0.1 than the one before: 0.5 - 2 × 0.1 = 0.3.
    EXPECT_DOUBLE_EQ(trail->members()[2]->alpha, 0.3);
    for (int i = 1; i <= 4; i++) {
        target->x = i * 10;
        // The delay counts updates, not seconds, so an update of 0 still records a position. After
        // 10, 20, 30 and 40 the three copies hold 40, 30 and 20, newest first, and 10 has dropped
        // out.
        trail->update(0);
    }
    EXPECT_EQ(trail->members()[0]->x, 40);
    EXPECT_EQ(trail->members()[2]->x, 20);
    EXPECT_TRUE(trail->members()[2]->visible);
}
