/*
 * Checks access to fields by name and by path. The probe class and a struct of statics register
 * their names in tables, and the tests then read and write through Reflection and compare with the
 * real C++ members. A path is walked step by step through objects, lists and maps, and a step that
 * can't be taken makes a read return nothing and a write return false. Values cross as Dynamic and
 * are converted to the member's type on the way in.
 */
#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "util/Reflection.h"

#include <gtest/gtest.h>

namespace {

// A small stand-in for a play screen: a child object, a list of members, a map and a property whose
// setter runs code.
class ReflectProbe : public FlxObject {
public:
    // The same text as the name given to REFLECT_CLASS below, which is also the name used to look
    // up entries without an object.
    std::string_view className() const override { return "tests.ReflectProbe"; }
    Ref<FlxObject> boyfriend = make<FlxObject>(1, 2);
    std::vector<Ref<FlxObject>> members{make<FlxObject>(10), make<FlxObject>(20)};
    Dynamic variables = Dynamic::object({{"combo", Dynamic::array({1, 2})}});
    std::string label = "none";
    double getSongSpeed() const { return songSpeed; }
    // The counter lets a test tell a write that went through this setter from one that changed
    // songSpeed directly.
    void setSongSpeed(double v) {
        songSpeed = v;
        ++speedChanges;
    }
    double songSpeed = 1;
    int speedChanges = 0;
    std::vector<int> comboOffset{0, 0, 0, 0};
    std::map<std::string, double> settings{{"scrollspeed", 1.0}};
    int hidden = 7; // named by no table
};

struct ProbeStatics {
    static bool downScroll;
    static Ref<ReflectProbe> instance;
    static int framerate;
};
bool ProbeStatics::downScroll = false;
Ref<ReflectProbe> ProbeStatics::instance;
int ProbeStatics::framerate = 60;

} // namespace

// The last string names the parent class. Its entries are inherited, which is how x, angle and
// scrollFactor can be reached on the probe without being listed here.
REFLECT_CLASS(ReflectProbe, "tests.ReflectProbe", "flixel.FlxObject") {
    r.field("boyfriend", &ReflectProbe::boyfriend);
    r.field("variables", &ReflectProbe::variables);
    r.field("label", &ReflectProbe::label);
    r.field("comboOffset", &ReflectProbe::comboOffset);
    r.field("settings", &ReflectProbe::settings);
    // Each read builds a new list whose elements refer to the same objects. A write to
    // members[0].visible therefore reaches the real member, while replacing the whole list is
    // refused because no setter is given.
    r.getter("members", [](ReflectProbe& p) {
        Dynamic list = Dynamic::array();
        for (auto& m : p.members) list.push(m);
        return list;
    });
    // Registered through the accessor pair and not as a field, so a write by name runs
    // setSongSpeed.
    r.property("songSpeed", &ReflectProbe::getSongSpeed, &ReflectProbe::setSongSpeed);
}

REFLECT_STATICS(ProbeStatics, "tests.ProbeStatics") {
    s.field("downScroll", &ProbeStatics::downScroll);
    s.field("instance", &ProbeStatics::instance);
    s.property(
        "framerate", [] { return ProbeStatics::framerate; },
        [](const Dynamic& v) {
            // Returning false is how a setter refuses a value, and setStatic passes that on.
            // Numbers out of range are accepted and clamped, so 1000 becomes 240.
            if (!v.isNumber()) return false;
            ProbeStatics::framerate = std::clamp(v.toInt(), 60, 240);
            return true;
        });
}

TEST(Reflection, NestedPathsThroughObjectsArraysAndMaps) {
    ReflectProbe probe;
    EXPECT_EQ(Reflection::getProperty(probe, "boyfriend.x")->asFloat(), 1);
    // The write goes through two levels: the child object, then the point stored inside it.
    EXPECT_TRUE(Reflection::setProperty(probe, "boyfriend.scrollFactor.y", 0.5));
    EXPECT_EQ(probe.boyfriend->scrollFactor.y, 0.5);
    EXPECT_EQ(Reflection::getProperty(probe, "members[1].x")->asFloat(), 20);
    EXPECT_TRUE(Reflection::setProperty(probe, "members[0].visible", false));
    EXPECT_FALSE(probe.members[0]->visible);
    EXPECT_EQ(Reflection::getProperty(probe, "members.length")->asInt(), 2);
    EXPECT_EQ(Reflection::getProperty(probe, "variables.combo[1]")->asInt(), 2);
    EXPECT_TRUE(Reflection::setProperty(probe, "variables.combo[0]", "x"));
    EXPECT_EQ(probe.variables["combo"][0].asString(), "x");
    // A Dynamic object takes a new key, whereas a name missing from a class table is refused.
    EXPECT_TRUE(Reflection::setProperty(probe, "variables.fresh", 3));
    EXPECT_EQ(probe.variables["fresh"].asInt(), 3);
    // Inherited fields and conversions: an Int into a double, anything into a string.
    EXPECT_TRUE(Reflection::setProperty(probe, "x", 4));
    EXPECT_EQ(probe.x, 4);
    EXPECT_TRUE(Reflection::setProperty(probe, "label", 2.5));
    EXPECT_EQ(probe.label, "2.5");
    EXPECT_TRUE(Reflection::getProperty(probe, "scrollFactor")->isObject());
    // Plain containers convert whole, and a bad element refuses the whole write.
    EXPECT_EQ(Reflection::getProperty(probe, "comboOffset[2]")->asInt(), 0);
    // Each element is converted to int, so 2.9 is cut to 2.
    EXPECT_TRUE(Reflection::setProperty(probe, "comboOffset", Dynamic::array({1, 2.9, 3, 4})));
    EXPECT_EQ(probe.comboOffset, (std::vector<int>{1, 2, 3, 4}));
    // 5 would convert but "x" doesn't. The first element staying 1 shows that nothing is stored
    // until the whole list has converted.
    EXPECT_FALSE(Reflection::setProperty(probe, "comboOffset", Dynamic::array({5, "x"})));
    EXPECT_EQ(probe.comboOffset[0], 1);
    EXPECT_EQ(Reflection::getProperty(probe, "settings.scrollspeed")->asFloat(), 1.0);
    // The map is replaced as a whole, and the Int 2 becomes the double 2.0.
    EXPECT_TRUE(Reflection::setProperty(probe, "settings", Dynamic::object({{"healthgain", 2}})));
    EXPECT_EQ(probe.settings.at("healthgain"), 2.0);
}

TEST(Reflection, UnnamedOrMalformedPathsReachNothing) {
    ReflectProbe probe;
    // These fail for different reasons: names in no table, an index past the two members or below
    // zero, an index that isn't a number, empty steps, and steps that go on from a missing or
    // plain value. Reads and writes must agree on all of them.
    const char* paths[] = {
        "hidden", "boyfriend.hidden",         "members[5].x",   "members[x]", "x..y",       ".x",
        "x.",     "variables.missing.deeper", "label.length.z", "",           "members[-1]"};
    for (const char* path : paths) {
        EXPECT_FALSE(Reflection::getProperty(probe, path).has_value()) << path;
        EXPECT_FALSE(Reflection::setProperty(probe, path, 1)) << path;
    }
    EXPECT_EQ(probe.hidden, 7);
    EXPECT_FALSE(Reflection::setProperty(probe, "members", Dynamic::array())); // read-only
    // A number is refused and the old object stays, but null is a valid value for a reference and
    // clears it. The path through boyfriend then has nowhere to go.
    EXPECT_FALSE(Reflection::setProperty(probe, "boyfriend", 5));              // not an object
    EXPECT_NE(probe.boyfriend, nullptr);
    EXPECT_TRUE(Reflection::setProperty(probe, "boyfriend", nullptr));
    EXPECT_FALSE(Reflection::getProperty(probe, "boyfriend.x").has_value());
}

TEST(Reflection, SetterPropertiesRunTheirCode) {
    ReflectProbe probe;
    EXPECT_TRUE(Reflection::setProperty(probe, "songSpeed", 2.5));
    EXPECT_EQ(probe.songSpeed, 2.5);
    EXPECT_EQ(probe.speedChanges, 1);
    EXPECT_EQ(Reflection::getProperty(probe, "songSpeed")->asFloat(), 2.5);
    // The text can't become a double, so the setter isn't called and the count stays at 1.
    EXPECT_FALSE(Reflection::setProperty(probe, "songSpeed", "fast"));
    EXPECT_EQ(probe.speedChanges, 1);
    // The returned entry isn't tied to one object: set() takes the target each time, so it can be
    // kept and reused without another lookup by name.
    const ReflectedProperty* cached = Reflection::find("tests.ReflectProbe", "angle");
    ASSERT_NE(cached, nullptr); // inherited entry, kept for repeated use
    cached->set(probe, 90);
    EXPECT_EQ(probe.angle, 90);
    // The list includes inherited names such as "alive" and leaves out members that were never
    // registered.
    auto names = Reflection::fieldNames("tests.ReflectProbe");
    EXPECT_NE(std::find(names.begin(), names.end(), "alive"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "hidden"), names.end());
}

TEST(Reflection, StaticsAndPathsFromThem) {
    // The static starts as null, so it needs an object before paths can pass through it.
    ProbeStatics::instance = make<ReflectProbe>();
    EXPECT_TRUE(Reflection::setStatic("tests.ProbeStatics", "downScroll", true));
    EXPECT_TRUE(ProbeStatics::downScroll);
    EXPECT_TRUE(Reflection::setStatic("tests.ProbeStatics", "framerate", 1000));
    EXPECT_EQ(ProbeStatics::framerate, 240);
    EXPECT_FALSE(Reflection::setStatic("tests.ProbeStatics", "framerate", "x"));
    // The first step is looked up among the statics, and the rest is walked on the object it
    // holds.
    EXPECT_TRUE(Reflection::setStatic("tests.ProbeStatics", "instance.boyfriend.y", -3));
    EXPECT_EQ(ProbeStatics::instance->boyfriend->y, -3);
    EXPECT_EQ(Reflection::getStatic("tests.ProbeStatics", "instance.members[1].x")->asFloat(), 20);
    EXPECT_FALSE(Reflection::getStatic("tests.ProbeStatics", "nothing").has_value());
    EXPECT_FALSE(Reflection::getStatic("tests.NoSuchClass", "x").has_value());
    EXPECT_EQ(Reflection::getStatic("flixel.FlxG", "width")->asInt(), FlxG::width);
    EXPECT_FALSE(Reflection::setStatic("flixel.FlxG", "width", 1)); // read-only
    // A path can also start from a Dynamic that holds an object, with no class name needed.
    Dynamic root = ProbeStatics::instance;
    EXPECT_EQ(Reflection::getPath(root, "boyfriend.y")->asFloat(), -3);
    // The static would otherwise keep the probe alive after the test ends.
    ProbeStatics::instance = nullptr;
}
