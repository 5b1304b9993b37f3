/*
 * Checks the motion step, geometry, life cycle and overlap rules of single objects, mostly with
 * small numbers that can be worked out by hand. Motion is tested from a table that drives x, y and
 * the angle alike. Tests that depend on the screen size set the global values and restore them.
 */
#include "core/FlxG.h"
#include "core/FlxGroup.h"
#include "core/FlxObject.h"
#include "graphics/FlxCamera.h"

#include <gtest/gtest.h>

TEST(FlxObject, MotionPerAxis) {
    struct Case {
        const char* what;
        // Starting velocity, acceleration, drag, speed limit and time step.
        double v, a, drag, max, dt;
        double expectV, expectDx;
    };
    const Case cases[] = {
        // Position moves by the mean of old and new velocity.
        {"constant velocity", 100, 0, 0, 10000, 0.5, 100, 50},
        {"acceleration", 0, 100, 0, 10000, 1, 100, 50},
        {"acceleration beats drag", 0, 100, 500, 10000, 1, 100, 50},
        {"drag slows", 100, 0, 50, 10000, 1, 50, 75},
        {"drag never crosses zero", 100, 0, 500, 10000, 1, 0, 50},
        {"drag on negative", -100, 0, 50, 10000, 1, -50, -75},
        {"clamped to max", 0, 1000, 0, 200, 1, 200, 100},
        {"clamped negative", -300, 0, 0, 200, 1, -200, -250},
        {"max 0 means no limit", 0, 1000, 0, 0, 1, 1000, 500},
    };
    for (const auto& c : cases) {
        FlxObject o(10, 20);
        // The same numbers go to both axes and to the rotation, so one row checks all three. In
        // "drag slows", 100 falls to 50 in one second, and the mean of the two, 75, is the
        // distance moved.
        o.velocity.set(c.v, c.v);
        o.acceleration.set(c.a, c.a);
        o.drag.set(c.drag, c.drag);
        o.maxVelocity.set(c.max, c.max);
        o.angularVelocity = c.v;
        o.angularAcceleration = c.a;
        o.angularDrag = c.drag;
        o.maxAngular = c.max;
        o.update(c.dt);
        EXPECT_DOUBLE_EQ(o.velocity.x, c.expectV) << c.what;
        EXPECT_DOUBLE_EQ(o.velocity.y, c.expectV) << c.what;
        EXPECT_DOUBLE_EQ(o.x, 10 + c.expectDx) << c.what;
        EXPECT_DOUBLE_EQ(o.y, 20 + c.expectDx) << c.what;
        EXPECT_DOUBLE_EQ(o.angularVelocity, c.expectV) << c.what;
        // The angle starts at 0, so it equals the change itself, with no offset as for x and y.
        EXPECT_DOUBLE_EQ(o.angle, c.expectDx) << c.what;
        // last holds the position before the step, not after it.
        EXPECT_EQ(o.last, FlxPoint(10, 20)) << c.what;
    }
}

TEST(FlxObject, MovesFalseKeepsPositionButRecordsLast) {
    FlxObject o(5, 5);
    o.velocity.set(100, 100);
    o.moves = false;
    // Moved by hand, so last reading 7 shows that it is recorded even when the motion step is
    // skipped.
    o.x = 7;
    o.update(1);
    EXPECT_EQ(o.x, 7);
    EXPECT_EQ(o.last.x, 7);
    EXPECT_EQ(o.velocity.x, 100);
}

TEST(FlxObject, ScreenCenterMidpointAndOverlap) {
    // Saved because screenCenter() reads these globals, which other tests share.
    int w = FlxG::width, h = FlxG::height;
    FlxG::width = 1280;
    FlxG::height = 720;
    FlxObject o(3, 4, 100, 50);
    o.screenCenter(FlxAxes::X);
    // (1280 - 100) / 2 = 590, and for y below (720 - 50) / 2 = 335.
    EXPECT_EQ(o.x, 590);
    EXPECT_EQ(o.y, 4);
    o.screenCenter(FlxAxes::Y);
    EXPECT_EQ(o.y, 335);
    o.setPosition(0, 0);
    o.screenCenter();
    EXPECT_EQ(o.getMidpoint(), FlxPoint(640, 360));
    FlxG::width = w;
    FlxG::height = h;

    // Covers 10 up to but not including 30 on both axes, so boxes side by side never share a
    // point.
    FlxObject box(10, 10, 20, 20);
    EXPECT_TRUE(box.overlapsPoint({10, 10}));
    EXPECT_TRUE(box.overlapsPoint({29.9, 29.9}));
    EXPECT_FALSE(box.overlapsPoint({30, 15})) << "right edge is outside";
    EXPECT_FALSE(box.overlapsPoint({15, 30})) << "bottom edge is outside";
    EXPECT_FALSE(box.overlapsPoint({9.9, 15}));
}

TEST(FlxBasic, FlagsAndDestroyLeaveAnInertObject) {
    auto a = make<FlxBasic>();
    auto b = make<FlxBasic>();
    // IDs count up by one per object, so nothing else may be created between these two.
    EXPECT_EQ(b->ID, a->ID + 1);
    a->kill();
    EXPECT_FALSE(a->alive || a->exists);
    a->revive();
    EXPECT_TRUE(a->alive && a->exists);
    a->destroy();
    a->destroy();
    EXPECT_FALSE(a->exists);
    a->revive();
    EXPECT_FALSE(a->exists) << "a destroyed object stays inert";

    FlxObject o;
    // Two hits of 0.5 use up the starting health: the first leaves the object alive, the second
    // kills it.
    o.hurt(0.5);
    EXPECT_TRUE(o.alive);
    o.hurt(0.5);
    EXPECT_FALSE(o.alive);
}

TEST(FlxG, OverlapWalksGroupsAndSkipsSelfAndTheDead) {
    auto a = make<FlxObject>(0, 0, 10, 10);
    auto b = make<FlxObject>(9, 9, 10, 10);
    auto far = make<FlxObject>(100, 100, 10, 10);
    auto group = make<FlxGroup>();
    group->add(far);
    auto inner = make<FlxGroup>();
    inner->add(b);
    group->add(inner);
    EXPECT_TRUE(FlxG::overlap(a, group));
    EXPECT_FALSE(FlxG::overlap(a, a)) << "an object never overlaps itself";
    // With null as the second argument the group is tested against itself, down into its nested
    // group.
    EXPECT_TRUE(FlxG::overlap(group, nullptr) == false) << "far and b are apart";
    b->x = 10; // touching edges do not overlap
    // last has to move as well, because the box checked reaches from the previous position to the
    // current one.
    b->last.set(10, 9);
    EXPECT_FALSE(FlxG::overlap(a, group));
    // The sweep now spans x 5 to 20 and so crosses a, which ends at 10.
    b->last.set(5, 9); // but the box swept since the last step does
    EXPECT_TRUE(FlxG::overlap(a, group));
    b->kill();
    EXPECT_FALSE(FlxG::overlap(a, group));
}

TEST(FlxObject, ScreenPositionSubtractsScrollTimesScrollFactor) {
    auto cam = make<FlxCamera>(0, 0, 100, 100);
    cam->scroll.set(50, -20);
    FlxObject o(10, 10);
    // 10 - 50 = -40 and 10 - (-20) = 30 at the full scroll factor.
    EXPECT_EQ(o.getScreenPosition(cam), FlxPoint(-40, 30));
    o.scrollFactor.set(0.5, 0);
    // Half the scroll gives 10 - 25 = -15, and a factor of 0 leaves y untouched by the camera.
    EXPECT_EQ(o.getScreenPosition(cam), FlxPoint(-15, 10));
}
