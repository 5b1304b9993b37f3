/*
 * Reads and writes fields of a sprite, a camera, a bar and a group through dotted path strings and
 * compares the results with the objects themselves. One sprite serves the whole test, so its state
 * carries over from step to step until it becomes the group's member.
 */
#include "core/FlxG.h"
#include "display/FlxBar.h"
#include "display/FlxSpriteGroup.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "util/Reflection.h"

#include <gtest/gtest.h>

TEST(SpriteReflection, PathsReachSpriteCameraAndBarFields) {
    FlxG::cameras.reset();
    auto s = make<FlxSprite>(5, 6);
    s->makeGraphic(40, 20);
    s->animation.add("idle", {0}, 24);
    s->animation.play("idle");
    struct Case {
        const char* path;
        Dynamic value;
    };
    // The 40 by 20 graphic gives the frame width 40 and, at its middle, the origin x 20.
    const Case reads[] = {
        {"x", Dynamic(5.0)},
        {"frameWidth", Dynamic(40)},
        {"origin.x", Dynamic(20.0)},
        {"animation.curAnim.name", Dynamic(std::string("idle"))},
        {"animation.curAnim.frameRate", Dynamic(24.0)},
        {"color", Dynamic(0xFFFFFF)},
    };
    for (const auto& c : reads) {
        auto v = Reflection::getProperty(*s, c.path);
        ASSERT_TRUE(v) << c.path;
        EXPECT_TRUE(Dynamic::deepEquals(*v, c.value)) << c.path;
    }
    EXPECT_TRUE(Reflection::setProperty(*s, "scale.x", Dynamic(2.0)));
    EXPECT_EQ(s->scale.x, 2);
    EXPECT_TRUE(Reflection::setProperty(*s, "alpha", Dynamic(3.0)));
    EXPECT_EQ(s->alpha, 1); // clamped as the sprite's setter does

    // No animation playing: the names still resolve, to null.
    s->animation.play("");
    auto none = Reflection::getProperty(*s, "animation.curAnim.name");
    // An empty result would mean that the path did not resolve. Here there has to be a result, and
    // the value inside it is null.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isNull());

    ASSERT_TRUE(FlxG::camera);
    EXPECT_TRUE(Reflection::setProperty(*FlxG::camera, "zoom", Dynamic(1.5)));
    EXPECT_EQ(FlxG::camera->getZoom(), 1.5);
    auto viaHub = Reflection::getStatic("flixel.FlxG", "camera.zoom");
    ASSERT_TRUE(viaHub);
    EXPECT_EQ(viaHub->toFloat(), 1.5);

    FlxBar bar(0, 0, FlxBarFillDirection::LEFT_TO_RIGHT, 10, 2, nullptr, 0, 2);
    EXPECT_TRUE(Reflection::setProperty(bar, "value", Dynamic(1.0)));
    // The bar runs from 0 to 2, so the value 1 is 50 percent.
    EXPECT_EQ(Reflection::getProperty(bar, "percent")->toFloat(), 50);
    EXPECT_EQ(Reflection::getProperty(bar, "x")->toFloat(), 0); // inherited from the object

    auto group = make<FlxSpriteGroup>();
    group->add(s);
    EXPECT_EQ(Reflection::getProperty(*group, "length")->toInt(), 1);
    EXPECT_TRUE(Reflection::setProperty(*group, "x", Dynamic(10.0)));
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache();
}
