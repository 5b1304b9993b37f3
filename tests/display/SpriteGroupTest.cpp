/*
 * Checks that a sprite group carries its members along. Changes to the group's position, alpha,
 * scroll factor, visibility and cameras reach a member either in the next update or at once
 * through a setter. The second test steps a group and a lone sprite through the same motion and
 * compares them frame by frame.
 */
#include "core/FlxG.h"
#include "display/FlxSpriteGroup.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"

#include <gtest/gtest.h>

TEST(SpriteGroup, PropagatesPositionAlphaVisibilityScrollAndCameras) {
    FlxG::cameras.reset();
    auto g = make<FlxSpriteGroup>(100, 50);
    g->alpha = 0.5;
    auto a = make<FlxSprite>(10, 20);
    a->makeGraphic(10, 10);
    g->add(a); // placed relative to the group, faded by it
    EXPECT_EQ(a->x, 110);
    EXPECT_EQ(a->y, 70);
    EXPECT_DOUBLE_EQ(a->alpha, 0.5);

    // Plain assignments are passed on at the next update.
    g->x = 120;
    g->alpha = 1;
    g->scrollFactor.set(0, 0);
    g->update(0);
    EXPECT_EQ(a->x, 130);
    EXPECT_DOUBLE_EQ(a->alpha, 1);
    EXPECT_EQ(a->scrollFactor, FlxPoint(0, 0));

    // Setters act at once.
    g->setPosition(0, 0);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->y, 20);
    g->setVisible(false);
    EXPECT_FALSE(a->visible);
    auto hud = make<FlxCamera>();
    FlxG::cameras.add(hud, false);
    g->setCameras({hud});
    ASSERT_TRUE(a->cameras);
    EXPECT_EQ(a->getCamera(), hud);

    // Hitbox spans the members.
    auto b = make<FlxSprite>(40, 0);
    b->makeGraphic(5, 50);
    g->add(b);
    // The members now reach from x 10 to 45 and from y 0 to 50, which gives the 35 by 50 checked
    // below.
    g->update(0);
    EXPECT_EQ(g->width, 35);
    EXPECT_EQ(g->height, 50);

    // Removing keeps the member where it is on screen, relative to nothing.
    g->setPosition(5, 5);
    // The move put a at x 15; remove takes the group's 5 off again.
    g->remove(a, true);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(g->length(), 1);
    EXPECT_FALSE(a->cameras);

    g->destroy();
    EXPECT_TRUE(b->destroyed);
    g->update(1); // inert after destroy
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache();
}

TEST(SpriteGroup, MovesByItsOwnVelocityAndAccelerationWithItsMembers) {
    auto g = make<FlxSpriteGroup>(0, 320);
    auto member = make<FlxSprite>(0, 0);
    member->makeGraphic(10, 10);
    g->add(member);
    auto lone = make<FlxSprite>(0, 320);
    for (FlxSprite* s : {static_cast<FlxSprite*>(g.get()), lone.get()}) {
        s->acceleration.y = 250;
        s->velocity.y = -150;
    }
    // The 90 frames cover 1.5 s. At -150 against 250 the rise ends after 0.6 s and the start is
    // passed again at 1.2 s.
    for (int frame = 0; frame < 90; ++frame) {
        g->update(1.0 / 60);
        lone->update(1.0 / 60);
        ASSERT_DOUBLE_EQ(g->y, lone->y) << "frame " << frame;
        ASSERT_DOUBLE_EQ(member->y, lone->y) << "frame " << frame;
    }
    EXPECT_GT(lone->y, 320) << "it rose, then fell below its start";
}
