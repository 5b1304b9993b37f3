// Every object a script can reach by name from the play screen of a demo song has a table of its
// own fields, so a path such as "dad.curCharacter" or "iconP1.alpha" never reads null for want of one.
#include "util/Reflection.h"

#include "demo/DemoSongScreen.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

struct Walk {
    std::set<const void*> seen;
    std::set<std::string> missing;
    std::set<std::string> reached;

    void value(const Dynamic& v, const std::string& path, int depth) {
        if (depth > 6) return;
        if (v.isArray()) {
            // A few entries stand for the list (note lists hold thousands of the same class).
            for (size_t i = 0; i < v.size() && i < 4; ++i)
                value(v[static_cast<int>(i)], path + "[]", depth + 1);
        } else if (auto object = v.asRef()) {
            this->object(*object, path, depth);
        }
    }
    void object(FlxBasic& o, const std::string& path, int depth) {
        if (!seen.insert(&o).second) return;
        const std::string cls(o.className());
        reached.insert(cls);
        if (!Reflection::hasClass(cls)) {
            missing.insert(cls + " at " + path);
            return;
        }
        for (const std::string& name : Reflection::fieldNames(cls))
            if (auto v = Reflection::getProperty(o, name)) value(*v, path + "." + name, depth + 1);
    }
};

} // namespace

TEST(ReachableObjects, EveryClassAScriptReachesHasATable) {
    Walk walk;
    {
        DemoSongScreen screen("tamblewick-battle");
        PlayState* play = screen.play();
        ASSERT_NE(play, nullptr) << DemoPack::error();
        walk.object(*play, "PlayState", 0);
    }
    EXPECT_TRUE(walk.missing.empty()) << [&] {
        std::string list;
        for (const auto& m : walk.missing) list += m + "\n";
        return list;
    }();
    for (const char* cls : {"Character", "Boyfriend", "HealthIcon", "flixel.group.FlxTypedGroup"})
        EXPECT_TRUE(walk.reached.count(cls)) << cls << " was expected among the reachable objects";
    // Stage scenery and menu widgets are reached through script objects and stage fields of other songs.
    for (const char* cls :
         {"BGSprite", "BackgroundDancer", "BackgroundGirls", "Alphabet", "AttachedSprite", "AttachedText",
          "NoteSplash", "flixel.group.FlxGroup", "flixel.addons.effects.FlxTrail"})
        EXPECT_TRUE(Reflection::hasClass(cls)) << cls;
}
