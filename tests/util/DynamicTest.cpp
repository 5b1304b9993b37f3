/*
 * Checks the Dynamic value type through its public calls, from the kind a constructor picks to
 * what happens when a structure contains itself. Scalars act as plain values, while copying an
 * array or object copies a handle to shared contents, and clone() is the way to separate them.
 * Reads and writes that don't fit the held kind are expected to be ignored or to give null. The
 * tests build their own values and share no state.
 */
#include "util/Dynamic.h"
#include "util/Json.h"

#include <climits>
#include <gtest/gtest.h>

TEST(Dynamic, KindsKeepIntAndFloatApart) {
    EXPECT_TRUE(Dynamic(0).isInt());
    EXPECT_TRUE(Dynamic(0.0).isFloat());
    EXPECT_TRUE(Dynamic(int64_t{1} << 40).isFloat()); // too wide for an Int
    EXPECT_TRUE(Dynamic(INT_MIN).isInt());
    EXPECT_TRUE(Dynamic(true).isBool());
    EXPECT_TRUE(Dynamic("x").isString());
    EXPECT_TRUE(Dynamic(nullptr).isNull());
    EXPECT_EQ(Dynamic(3), Dynamic(3.0)); // the language's == compares numbers by value
    // deepEquals compares the kind as well, so an Int 3 that came back as a Float 3.0 counts as a
    // difference here though == accepts it.
    EXPECT_FALSE(Dynamic::deepEquals(Dynamic(3), Dynamic(3.0)));
    EXPECT_NE(Dynamic(0), Dynamic(false));
    EXPECT_NE(Dynamic(), Dynamic(0));
    EXPECT_EQ(Dynamic(2.5).asInt(7), 7); // strict read refuses the wrong kind
    EXPECT_EQ(Dynamic(2).asFloat(), 2.0);
}

TEST(Dynamic, AbsentAndNullAreApart) {
    Dynamic o = Dynamic::object({{"stored", nullptr}});
    EXPECT_TRUE(o.has("stored"));
    ASSERT_NE(o.find("stored"), nullptr);
    EXPECT_TRUE(o.find("stored")->isNull());
    EXPECT_FALSE(o.has("missing"));
    EXPECT_EQ(o.find("missing"), nullptr);
    // The const reference selects the const operator[]; the non-const overload is the one
    // assignments go through, and it can add a key.
    const Dynamic& c = o;
    EXPECT_TRUE(c["missing"].isNull());
    EXPECT_FALSE(o.has("missing")); // a const read adds nothing
    EXPECT_TRUE(o.remove("stored"));
    EXPECT_FALSE(o.remove("stored"));
}

TEST(Dynamic, ArraysAndObjectsAreShared) {
    Dynamic list = Dynamic::array({1, 2});
    Dynamic holder = Dynamic::object({{"list", list}});
    Dynamic alias = holder["list"];
    alias.push(3);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list, alias); // identity
    // clone() copies nested arrays too: pushing 4 makes the copy's list four long and leaves the
    // original at three.
    Dynamic copy = holder.clone();
    copy["list"].push(4);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(Dynamic::deepEquals(copy["list"], Dynamic::array({1, 2, 3, 4})));
    EXPECT_NE(copy["list"], list);
}

TEST(Dynamic, ObjectKeepsInsertionOrderThroughSetsAndRemovals) {
    Dynamic o;
    // Keys run backwards from values: i = 0 stores k39 and i = 39 stores k0, so k19 holds 20.
    for (int i = 0; i < 40; ++i) o["k" + std::to_string(39 - i)] = i; // past the hashing threshold
    o["k39"] = "again";                                               // replace keeps the place
    o.remove("k20");
    auto keys = o.keys();
    ASSERT_EQ(keys.size(), 39u);
    EXPECT_EQ(keys.front(), "k39");
    EXPECT_EQ(keys.back(), "k0");
    EXPECT_EQ(o["k39"].asString(), "again");
    EXPECT_EQ(o["k19"].asInt(), 20);
    EXPECT_FALSE(o.has("k20"));
}

TEST(Dynamic, MisplacedWritesAndReadsNeverCrash) {
    Dynamic n = 5;
    n["key"] = 1; // an Int has no keys: the write goes nowhere
    n[3] = 1;
    EXPECT_TRUE(n.isInt());
    EXPECT_EQ(n.asInt(), 5);
    Dynamic a = Dynamic::array();
    EXPECT_TRUE(std::as_const(a)[10].isNull());
    // A negative index is dropped, whereas an index past the end grows the array.
    a[-1] = 9;
    EXPECT_EQ(a.size(), 0u);
    a[2] = "x"; // grows with nulls, as the language's arrays do
    EXPECT_EQ(a.size(), 3u);
    EXPECT_TRUE(a[0].isNull());
    EXPECT_TRUE(a.pop() == Dynamic("x"));
}

TEST(Dynamic, SelfContainingStructuresAreCutNotFollowedForever) {
    Dynamic loop = Dynamic::array({1});
    loop.push(loop);
    EXPECT_NO_FATAL_FAILURE(loop.toString());
    Dynamic copy = loop.clone();
    // Element 1 was the array itself, and the clone holds null where the cycle would close.
    EXPECT_TRUE(copy[1].isNull());
    EXPECT_EQ(Json::stringify(loop).substr(0, 5), "[1,[1");
    loop.arrayPtr()->clear(); // break the cycle so the test frees it
}
