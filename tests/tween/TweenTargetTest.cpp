// Tweens of engine objects: fields by name through reflection, colours, angles, and targets that
// are destroyed or gone while tweened.
#include "core/FlxObject.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A target with one field for each case the tweens must handle: plain numbers, a packed colour, a
// point with components, a nested object and a string that cannot be tweened.
class TweenTestSprite : public FlxObject {
public:
    double alpha = 1;
    uint32_t color = 0xFFFFFF;
    FlxPoint scale{1, 1};
    Ref<TweenTestSprite> child;
    std::string name = "none";
    std::string_view className() const override { return "tests.TweenTestSprite"; }
};

// Gives the fields the names that tweens look up at run time. Registering scale as a point is what
// makes "scale.x" reachable, and child allows a path into a second object.
REFLECT_CLASS(TweenTestSprite, "tests.TweenTestSprite", "") {
    r.field("alpha", &TweenTestSprite::alpha);
    r.field("color", &TweenTestSprite::color);
    r.point("scale", &TweenTestSprite::scale);
    r.field("child", &TweenTestSprite::child);
    r.field("name", &TweenTestSprite::name);
}

struct TargetFixture : ::testing::Test {
    FlxTweenManager manager;
    Ref<TweenTestSprite> sprite = make<TweenTestSprite>();
    std::vector<std::string> traced;
    void SetUp() override {
        // Collects trace lines so a test can count them. The sink holds a pointer to the fixture,
        // which is why TearDown must replace it before the fixture goes away.
        Trace::setSink([this](const std::string& line) { traced.push_back(line); });
    }
    void TearDown() override { Trace::setSink({}); }
};
} // namespace

TEST_F(TargetFixture, FieldsByNameAndPath) {
    sprite->child = make<TweenTestSprite>();
    sprite->child->alpha = 0;
    // Three names resolve and two do not. After half the time the values are halfway from where
    // they began: scale.x from 1 to 3 stands at 2.
    manager.tween(sprite, {{"alpha", 0}, {"scale.x", 3}, {"child.alpha", 1}, {"missing", 5}, {"name", 1}}, 1);
    manager.update(0.5);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.5);
    EXPECT_DOUBLE_EQ(sprite->scale.x, 2);
    EXPECT_DOUBLE_EQ(sprite->scale.y, 1);
    EXPECT_DOUBLE_EQ(sprite->child->alpha, 0.5);
    // Names that reach nothing numeric are reported once and skipped; the rest still move.
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_NE(traced[0].find("\"missing\" is not a numeric field of tests.TweenTestSprite"),
              std::string::npos);
    EXPECT_NE(traced[1].find("\"name\""), std::string::npos);
    manager.update(0.5);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0);
    EXPECT_DOUBLE_EQ(sprite->child->alpha, 1);
    // Still two, so the unusable names are not reported again on each update.
    EXPECT_EQ(traced.size(), 2u);
    EXPECT_EQ(sprite->name, "none");
}

TEST_F(TargetFixture, DestroyedOrDroppedTargetIsLeftAlone) {
    int completes = 0;
    TweenOptions options{.onComplete = [&](FlxTween&) { ++completes; }};
    manager.tween(sprite, {{"alpha", 0}}, 0.5, options);
    manager.color(sprite, 0.5, 0xFFFFFFFF, 0xFF000000, options);
    manager.angle(sprite, 0, 90, 0.5, options);
    manager.update(0.25);
    sprite->destroy();
    // 7 lies off the path of either tween, so a write after destroy would show.
    sprite->alpha = 7;
    sprite->angle = 7;
    manager.update(0.25);
    EXPECT_DOUBLE_EQ(sprite->alpha, 7);
    EXPECT_DOUBLE_EQ(sprite->angle, 7);
    // The three tweens still ran to their end and called back; just the writes to the target
    // stopped.
    EXPECT_EQ(completes, 3);

    // A target nobody else holds is released, not kept alive by its tween.
    auto lone = make<TweenTestSprite>();
    // Watches the object without owning it, so it expires as soon as the last owner lets go.
    std::weak_ptr<TweenTestSprite> watch = lone;
    manager.tween(lone, {{"alpha", 0}}, 0.5, options);
    lone.reset();
    EXPECT_TRUE(watch.expired());
    manager.update(1);
    EXPECT_EQ(completes, 4);
}

TEST_F(TargetFixture, ColorTweenSetsColorAndAlpha) {
    manager.color(sprite, 1, 0xFF000000, 0x00FF8040);
    manager.update(0.5);
    // Each channel moves by itself and is truncated. Halfway, alpha 0xFF to 0 gives 127.5, so
    // 0x7F, and green 0 to 0x80 gives 0x40.
    EXPECT_EQ(sprite->color, 0x7F7F4020u);
    // The sprite's alpha comes from the truncated byte, so it is 127 / 255 and not exactly 0.5.
    EXPECT_NEAR(sprite->alpha, 0x7F / 255.0, 1e-12);
    manager.update(0.5);
    // An RRGGBB colour (alpha byte 0) hides the sprite.
    EXPECT_EQ(sprite->color, 0x00FF8040u);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0);

    // An overshooting ease stays within each channel's range.
    auto over = manager.color(nullptr, 1, 0xFF000000, 0xFFFFFFFF, {.ease = FlxEase::backIn});
    // At 0.5 this ease returns about -0.088, which would put the colour channels near -22; they
    // are held at 0. Alpha is 0xFF at both ends and does not move.
    manager.update(0.5);
    EXPECT_EQ(over->color.value, 0xFF000000u);
}

TEST_F(TargetFixture, AngleTweenKeepsWithinATurnAndSetsAtCreation) {
    auto tween = manager.angle(sprite, 300, 500, 1);
    // The start angle is written on creation, before the first update.
    EXPECT_DOUBLE_EQ(sprite->angle, 300);
    manager.update(0.5);
    // Halfway from 300 to 500 is 400, which wraps to 40.
    EXPECT_DOUBLE_EQ(sprite->angle, 40);
    EXPECT_DOUBLE_EQ(tween->angle, 40);
    auto negative = manager.angle(nullptr, -300, -500, 1);
    manager.update(0.5);
    // Halfway is -400, and wrapping keeps the sign: -40, not 320.
    EXPECT_DOUBLE_EQ(negative->angle, -40);
}

TEST_F(TargetFixture, TweensOfAnObjectByField) {
    auto other = make<TweenTestSprite>();
    manager.tween(sprite, {{"scale.x", 2}}, 1);
    manager.tween(sprite, {{"alpha", 0}}, 1);
    manager.color(sprite, 1, 0xFFFFFFFF, 0xFF000000);
    manager.tween(other, {{"alpha", 0}}, 1);
    // A tween of "scale.x" is a tween of "scale"; a colour tween moves "alpha".
    manager.cancelTweensOf(sprite, {"scale"});
    EXPECT_EQ(manager.size(), 3u);
    // Takes two tweens at once, the one on alpha and the colour one. What remains is the tween on
    // the other sprite, whose alpha has the same name but a different owner.
    manager.cancelTweensOf(sprite, {"alpha"});
    EXPECT_EQ(manager.size(), 1u);
    // Completing jumps to the end value without an update and removes the tween.
    manager.completeTweensOf(other);
    EXPECT_DOUBLE_EQ(other->alpha, 0);
    EXPECT_EQ(manager.size(), 0u);
}
