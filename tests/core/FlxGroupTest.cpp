/*
 * Pins down how a group treats its slots: removal normally leaves a null hole that still counts in
 * the length, and later adds, sorts, counts and loops must cope with it. Small helper members log
 * their updates or the camera they see, so the tests can check order and side effects. Several
 * tests change the group in the middle of a pass to fix exactly which members are still visited.
 */
#include "core/FlxGroup.h"
#include "core/FlxObject.h"
#include "core/FlxSort.h"
#include "graphics/FlxCamera.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Records the order in which members update, and can act on its group while updating.
struct Probe : FlxBasic {
    std::string name;
    std::string* log = nullptr;
    std::function<void()> onUpdate;
    explicit Probe(std::string n = "", std::string* l = nullptr) : name(std::move(n)), log(l) {}
    void update(double) override {
        if (log) *log += name;
        // Runs after the name is logged, so a probe that removes itself still appears in the log.
        if (onUpdate) onUpdate();
    }
};

// Differs from Probe only in its type, which is what recycle() selects by.
struct OtherProbe : Probe {};

std::vector<Ref<FlxBasic>> makeMembers(int n) {
    std::vector<Ref<FlxBasic>> v;
    for (int i = 0; i < n; ++i) v.push_back(make<FlxBasic>());
    return v;
}

} // namespace

TEST(FlxGroup, AddFillsFirstHoleIgnoresDuplicatesAndRespectsMaxSize) {
    FlxGroup g(3);
    auto m = makeMembers(5);
    g.add(m[0]);
    g.add(m[1]);
    g.add(m[2]);
    EXPECT_EQ(g.add(m[3]), m[3]) << "a full group still returns the object";
    EXPECT_EQ(g.length(), 3);
    EXPECT_FALSE(g.contains(m[3]));

    // Slots 0 and 1 are now null and m[2] keeps index 2, so the group is full by length yet can
    // still take two objects.
    g.remove(m[0]);
    g.remove(m[1]);
    EXPECT_EQ(g.length(), 3) << "remove without splice leaves holes";
    EXPECT_EQ(g.getFirstNull(), 0);
    g.add(m[4]);
    EXPECT_EQ(g.members[0], m[4]) << "add fills the first hole";
    EXPECT_EQ(g.members[1], nullptr);

    // The hole at 1 is free, so this shows that the duplicate check comes before the search for a
    // hole.
    g.add(m[4]);
    EXPECT_EQ(g.indexOf(m[4]), 0);
    EXPECT_EQ(g.getFirstNull(), 1) << "a duplicate add changes nothing";
    EXPECT_EQ(g.add(nullptr), nullptr);
}

TEST(FlxGroup, InsertCases) {
    struct Case {
        const char* what;
        // 0 means no limit.
        int maxSize;
        bool holeAtOne;
        int position;
        // Counts slots, holes included, so filling a hole leaves it at 3.
        int expectLength;
        int expectIndex; // of the inserted object, -1 = not inserted
    };
    const Case cases[] = {
        {"into a hole", 0, true, 1, 3, 1},
        {"shifts the rest", 0, false, 1, 4, 1},
        {"past the end appends", 0, false, 10, 4, 3},
        {"negative goes first", 0, false, -3, 4, 0},
        {"full group ignores", 3, false, 1, 3, -1},
        {"full group still fills a hole", 3, true, 1, 3, 1},
    };
    for (const auto& c : cases) {
        FlxGroup g(c.maxSize);
        auto m = makeMembers(3);
        for (auto& b : m) g.add(b);
        if (c.holeAtOne) g.remove(m[1]);
        auto extra = make<FlxBasic>();
        // Inserting at 1 without a hole turns m0, m1, m2 into m0, extra, m1, m2. With a hole at 1
        // the object takes that slot and nothing moves, which is why a full group can still accept
        // it.
        g.insert(c.position, extra);
        EXPECT_EQ(g.length(), c.expectLength) << c.what;
        EXPECT_EQ(g.indexOf(extra), c.expectIndex) << c.what;
        if (c.expectIndex >= 0 && !c.holeAtOne) {
            // Asks for a different position on purpose: an object already in the group is neither
            // added again nor counted twice.
            EXPECT_EQ(g.insert(0, extra), extra);
            EXPECT_EQ(g.length(), c.expectLength) << c.what << ": duplicate insert ignored";
        }
    }
}

TEST(FlxGroup, RemoveWithAndWithoutSplice) {
    FlxGroup g;
    auto m = makeMembers(3);
    for (auto& b : m) g.add(b);
    // Splicing closes the gap, so m[2] slides from index 2 to 1. The later removal of m[0] without
    // splice keeps the length at 2 and leaves a null in front.
    EXPECT_EQ(g.remove(m[1], true), m[1]);
    EXPECT_EQ(g.length(), 2);
    EXPECT_EQ(g.members[1], m[2]);
    EXPECT_EQ(g.remove(m[1]), nullptr) << "not a member";
    EXPECT_EQ(g.remove(m[0]), m[0]);
    EXPECT_EQ(g.length(), 2);
    EXPECT_EQ(g.members[0], nullptr);
}

TEST(FlxGroup, RecycleWithoutMaxSizeRevivesTheFirstDeadOfTheClass) {
    FlxTypedGroup<Probe> g;
    auto a = make<Probe>("a");
    auto b = make<OtherProbe>();
    g.add(a);
    g.add(b);
    // Both members are alive, so there is nothing to reuse and the new object goes to the end.
    auto made0 = g.recycle();
    ASSERT_EQ(g.length(), 3) << "nothing dead: a new member is made";
    EXPECT_EQ(g.members[2], made0);

    b->kill();
    a->kill();
    auto exact = g.recycle<Probe>(nullptr, true);
    EXPECT_EQ(exact, a) << "force skips a subclass";
    EXPECT_TRUE(a->exists && a->alive);

    // The call before revived a, which leaves b as the only dead member, and it has the requested
    // type.
    auto sub = g.recycle<OtherProbe>();
    EXPECT_EQ(sub, b);
    EXPECT_TRUE(b->exists);

    int made = 0;
    // Everyone is alive again, so the factory must run, exactly once, and its result becomes the
    // fourth member.
    auto fresh = g.recycle<Probe>([&] {
        ++made;
        return make<Probe>("f");
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(fresh->name, "f");
    EXPECT_EQ(g.length(), 4);
}

TEST(FlxGroup, RecycleWithMaxSizeFillsThenCycles) {
    // With a limit, the first two calls fill the group. After that the calls alternate between the
    // two members, and second is handed out although it was never killed.
    FlxTypedGroup<Probe> g(2);
    auto first = g.recycle();
    auto second = g.recycle();
    EXPECT_NE(first, second);
    first->kill();
    EXPECT_EQ(g.recycle(), first) << "full: hands out members in turn, revived";
    EXPECT_TRUE(first->exists);
    EXPECT_EQ(g.recycle(), second);
    EXPECT_EQ(g.recycle(), first);
    EXPECT_EQ(g.length(), 2);
}

TEST(FlxGroup, CountsAndFirstFinders) {
    FlxGroup g;
    // -1 tells a group without any member apart from one whose count is 0.
    EXPECT_EQ(g.countLiving(), -1);
    EXPECT_EQ(g.countDead(), -1);
    EXPECT_EQ(g.getFirstNull(), -1);
    auto m = makeMembers(4);
    for (auto& b : m) g.add(b);
    g.remove(m[0]);
    // The slots now hold a hole, a killed member, one that is dead but still exists, and a living
    // one. That separates the finders: availability goes by exists and picks m[1], while
    // getFirstExisting() accepts m[2] although it is not alive.
    m[1]->kill();
    m[2]->alive = false; // a marker only: still exists
    EXPECT_EQ(g.countLiving(), 1);
    EXPECT_EQ(g.countDead(), 2);
    EXPECT_EQ(g.getFirstAvailable(), m[1]);
    EXPECT_EQ(g.getFirstExisting(), m[2]);
    EXPECT_EQ(g.getFirstAlive(), m[3]);
    EXPECT_EQ(g.getFirstDead(), m[1]);
    g.remove(m[1]);
    g.remove(m[2]);
    g.remove(m[3]);
    EXPECT_EQ(g.countLiving(), -1) << "only holes left";
}

TEST(FlxGroup, UpdateLoopRereadsLength) {
    std::string log;
    FlxTypedGroup<Probe> g;
    auto a = make<Probe>("a", &log);
    auto b = make<Probe>("b", &log);
    auto c = make<Probe>("c", &log);
    auto late = make<Probe>("L", &log);
    g.add(a);
    g.add(b);
    g.add(c);
    // The loop must read the length again at each step, or the member appended here would wait for
    // the next pass.
    a->onUpdate = [&] { g.add(late); };
    g.update(0.016);
    EXPECT_EQ(log, "abcL") << "appended during the pass runs in that pass";

    log.clear();
    // Removing a from index 0 moves b into its place while the loop goes on to index 1, which is
    // now c. So b misses this pass.
    a->onUpdate = [&] { g.remove(a, true); };
    g.update(0.016);
    EXPECT_EQ(log, "acL") << "a splice during the pass skips the next member";

    log.clear();
    b->onUpdate = nullptr;
    // The group is now b, c, late. An inactive member and one that does not exist are both passed
    // over, which leaves only b.
    c->active = false;
    late->exists = false;
    g.update(0.016);
    EXPECT_EQ(log, "b");
}

TEST(FlxGroup, KillReviveCascadeAndDestroy) {
    FlxGroup outer;
    auto inner = make<FlxGroup>();
    auto leaf = make<FlxBasic>();
    inner->add(leaf);
    outer.add(inner);
    // Killing the outer group must reach the leaf through the nested one, and reviving must bring
    // both back.
    outer.kill();
    EXPECT_FALSE(leaf->exists);
    EXPECT_FALSE(outer.alive);
    outer.revive();
    EXPECT_TRUE(leaf->exists && leaf->alive && inner->exists);

    outer.clear();
    EXPECT_EQ(outer.length(), 0);
    EXPECT_FALSE(leaf->destroyed) << "clear does not destroy";
    // Clearing outer left inner's own list alone, so destroying outer after this add still reaches
    // the leaf.
    outer.add(inner);
    outer.destroy();
    EXPECT_TRUE(leaf->destroyed);
    EXPECT_EQ(outer.length(), 0);
    // No expectation follows: the point is that a destroyed group survives another destroy, an
    // update and a draw.
    outer.destroy();
    outer.update(0.1);
    outer.draw();
}

TEST(FlxGroup, SortByYWithHoles) {
    FlxTypedGroup<FlxObject> g;
    for (double y : {30.0, 10.0, 20.0, 10.0}) g.add(make<FlxObject>(0, y));
    // Two members share y 10, so the first is remembered to check that the sort is stable.
    auto firstTen = g.members[1];
    // Takes out the 20 and leaves a hole in the middle. Ascending order then gives 10, 10, 30,
    // null.
    g.remove(g.members[2]);
    g.sort(FlxSort::byY<FlxObject>, FlxSort::ASCENDING);
    ASSERT_EQ(g.length(), 4);
    EXPECT_EQ(g.members[0], firstTen) << "equal keys keep their order";
    EXPECT_EQ(g.members[1]->y, 10);
    EXPECT_EQ(g.members[2]->y, 30);
    EXPECT_EQ(g.members[3], nullptr) << "holes go last";
    g.sort(FlxSort::byY<FlxObject>, FlxSort::DESCENDING);
    EXPECT_EQ(g.members[0]->y, 30);
}

TEST(FlxGroup, ShrinkingMaxSizeDestroysTheExtra) {
    FlxGroup g;
    auto m = makeMembers(4);
    for (auto& b : m) g.add(b);
    // Cuts off slots 2 and 3. Unlike remove() or clear(), this destroys what it drops.
    g.setMaxSize(2);
    EXPECT_EQ(g.length(), 2);
    EXPECT_TRUE(m[3]->destroyed);
    EXPECT_FALSE(m[1]->destroyed);
}

TEST(FlxGroup, OwnCamerasBecomeTheMembersDefaultWhileDrawing) {
    struct Recorder : FlxBasic {
        // Raw pointers are enough for comparing, as the test itself holds both cameras.
        std::vector<FlxCamera*> seen;
        void draw() override { seen.push_back(getCamera().get()); }
    };
    auto& defaults = FlxBasic::defaultCameras();
    // A copy, while defaults refers to the shared list itself. It is put back at the end so that
    // later tests don't draw with this test's cameras.
    auto saved = defaults;
    auto mainCam = make<FlxCamera>(0, 0, 10, 10);
    auto hudCam = make<FlxCamera>(0, 0, 10, 10);
    defaults = {mainCam};
    FlxGroup outer, hud;
    auto plain = make<Recorder>(), inHud = make<Recorder>(), own = make<Recorder>();
    own->setCamera(mainCam);
    hud.setCamera(hudCam);
    hud.add(inHud);
    hud.add(own);
    outer.add(plain);
    // The outer group is drawn both before and after hud. The second pass shows that hud put the
    // default cameras back when it finished.
    outer.draw();
    hud.draw();
    outer.draw();
    EXPECT_EQ(plain->seen, (std::vector<FlxCamera*>{mainCam.get(), mainCam.get()}));
    EXPECT_EQ(inHud->seen, std::vector<FlxCamera*>{hudCam.get()});
    EXPECT_EQ(own->seen, std::vector<FlxCamera*>{mainCam.get()}) << "an own list wins";
    defaults = saved;
}

TEST(FlxGroup, RangeForSkipsHolesAndSeesAppendedMembers) {
    FlxGroup g;
    auto m = makeMembers(4);
    for (auto& b : m) g.add(b);
    g.remove(m[1]);
    auto late = make<FlxBasic>();
    std::vector<Ref<FlxBasic>> seen;
    for (auto b : g) {
        seen.push_back(b);
        // Appends straight to the vector, which may reallocate it, so the range-for must not
        // depend on plain vector iterators.
        if (b == m[0]) g.members.push_back(late);
        // The slots are m0, null, m2, m3, late. Splicing index 2 moves m3 into it, and the loop
        // carries on at index 3 with late.
        if (b == m[2]) g.remove(m[2], true); // the next member is skipped, as in update
    }
    EXPECT_EQ(seen, (std::vector<Ref<FlxBasic>>{m[0], m[2], late}));
}
