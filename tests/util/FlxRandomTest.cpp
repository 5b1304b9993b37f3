/*
 * Checks the seeded generator: the exact seed sequence, the ranges of its draws, and the picks and
 * shuffles built on them. Every test makes its own FlxRandom from a fixed seed, so results repeat
 * from run to run, but adding or reordering draws inside a test changes what the later ones
 * return.
 */
#include "util/FlxRandom.h"
#include "util/Trace.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

TEST(FlxRandom, ParkMillerSequenceAndSeeds) {
    FlxRandom r(1);
    // First values of seed = seed * 48271 mod (2^31 - 1) from 1.
    r.float_();
    EXPECT_EQ(r.currentSeed(), 48271);
    r.float_();
    // 48271 * 48271 = 2330089441, and taking off 2147483647 once leaves 182605794.
    EXPECT_EQ(r.currentSeed(), 182605794);
    // A seed of 0 would stay 0 under multiplication, and so would MODULUS, which is 0 modulo
    // itself. Both are moved to the nearest usable seed.
    EXPECT_EQ(r.setInitialSeed(0), 1);
    EXPECT_EQ(r.setInitialSeed(FlxRandom::MODULUS), FlxRandom::MODULUS - 1);
    r.setInitialSeed(12345);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(r.int_(0, 100));
    r.setInitialSeed(12345);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.int_(0, 100), first[i]);
}

TEST(FlxRandom, IntRangesAreInclusiveAndExclusionsHold) {
    FlxRandom r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.int_(5, 1); // swapped
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u); // both ends reached
    EXPECT_EQ(r.int_(3, 3), 3);
    std::vector<int> excludes{0, 2};
    for (int i = 0; i < 200; ++i) {
        int v = r.int_(0, 3, excludes);
        ASSERT_TRUE(v == 1 || v == 3) << v;
    }
    for (int i = 0; i < 1000; ++i) {
        double f = r.float_(2, 4);
        ASSERT_GT(f, 2);
        ASSERT_LT(f, 4);
    }
    EXPECT_FALSE(r.bool_(0));
    EXPECT_TRUE(r.bool_(100));
}

TEST(FlxRandom, EveryValueExcludedReturnsTheMinimumAndTracesOnce) {
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    FlxRandom r(3);
    // 4, 5 and 6 cover the whole range; 99 lies outside it and must not matter.
    std::vector<int> all{4, 5, 6, 99};
    EXPECT_EQ(r.int_(4, 6, all), 4);
    // Swapped limits still give the lower one, and this second call must add no further line.
    EXPECT_EQ(r.int_(6, 4, all), 4);
    // The sink captures lines by reference, so it is removed before that vector goes out of scope.
    Trace::setSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(FlxRandom, WeightedPicksAndShuffle) {
    FlxRandom r(99);
    std::vector<std::string> items{"a", "b", "c", "d"};
    std::vector<double> weights{0, 1, 0, 3};
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) counts[r.getObject(items, &weights)]++;
    EXPECT_EQ(counts.count("a") + counts.count("c"), 0u);
    // The weights 1 and 3 sum to 4, so "d" is expected in 3 of 4 picks; the tolerance allows for
    // chance.
    EXPECT_NEAR(counts["d"] / 4000.0, 0.75, 0.05);
    for (int i = 0; i < 100; ++i) {
        // 1 and 2 are inclusive start and end indexes.
        auto v = r.getObject(items, nullptr, 1, 2);
        ASSERT_TRUE(v == "b" || v == "c");
    }
    EXPECT_EQ(r.getObject(std::vector<int>{}), 0);
    std::vector<int> deck{1, 2, 3, 4, 5, 6, 7, 8};
    r.shuffle(deck);
    EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 8u);
    // A shuffle may leave a deck as it was, so this relies on the fixed seed and the draws made
    // before it.
    EXPECT_NE(deck, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
