/*
 * Produces a repeatable pseudo-random sequence and shapes it into ranges, chances and weighted
 * picks. The other draws all go through int_ or float_ to generate(), which advances the one
 * shared state, so adding, removing or reordering draws changes every later result for a given
 * seed.
 */
#include "util/FlxRandom.h"

#include "core/FlxG.h"
#include "util/Trace.h"

#include <cmath>
#include <random>
#include <set>

static FlxRandom randomInstance;
FlxRandom& FlxG::random = randomInstance;

namespace {
int64_t clampSeed(int64_t seed) {
    // Neither 0 nor MODULUS may become the state: both make generate() return 0 forever.
    return std::clamp<int64_t>(seed, 1, FlxRandom::MODULUS - 1);
}
// Excluded values are drawn again at most this often for Floats (a float range cannot be exhausted).
constexpr int FLOAT_REDRAWS = 10000;
} // namespace

FlxRandom::FlxRandom(std::optional<int> seed) {
    if (seed)
        setInitialSeed(*seed);
    else
        resetInitialSeed();
}

int FlxRandom::setInitialSeed(int seed) {
    initial = static_cast<int>(clampSeed(seed));
    internal = initial;
    return initial;
}

int FlxRandom::resetInitialSeed() {
    std::random_device device;
    return setInitialSeed(static_cast<int>(device() % (MODULUS - 1)) + 1);
}

void FlxRandom::setCurrentSeed(int seed) {
    internal = clampSeed(seed);
}

double FlxRandom::generate() {
    // The product stays below 2^47, well within int64_t.
    internal = (internal * 48271) % MODULUS;
    return static_cast<double>(internal);
}

int FlxRandom::int_(int min, int max, const std::vector<int>* excludes) {
    // Equal bounds draw nothing, so the sequence does not advance.
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    // Computed as a double because max - min + 1 can overflow an int.
    double span = static_cast<double>(max) - min + 1;
    // generate() / MODULUS stays below 1, so max is reachable but never exceeded: for 1..6, a
    // fraction of 0.5 gives floor(1 + 3) = 4.
    auto draw = [&] { return static_cast<int>(std::floor(min + generate() / MODULUS * span)); };
    if (!excludes || excludes->empty()) return draw();
    // The set drops duplicates and out-of-range entries so that its size can be compared with the
    // span: for 1..3, excludes {2, 2, 9} count as one.
    std::set<int> excluded;
    for (int e : *excludes)
        if (e >= min && e <= max) excluded.insert(e);
    if (static_cast<double>(excluded.size()) >= span) {
        // Drawing again could never end.
        if (!warnedAllExcluded) {
            warnedAllExcluded = true;
            trace("FlxRandom.int_: every value from " + std::to_string(min) + " to " + std::to_string(max) +
                  " is excluded; returning " + std::to_string(min));
        }
        return min;
    }
    int result;
    do {
        result = draw();
    } while (excluded.count(result));
    return result;
}

double FlxRandom::float_(double min, double max, const std::vector<double>* excludes) {
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    auto draw = [&] { return min + generate() / MODULUS * (max - min); };
    double result = draw();
    if (!excludes || excludes->empty()) return result;
    for (int attempt = 0; attempt < FLOAT_REDRAWS; ++attempt) {
        bool hit = false;
        for (double e : *excludes) hit = hit || e == result;
        if (!hit) break;
        result = draw();
    }
    return result;
}

double FlxRandom::floatNormal(double mean, double stdDev) {
    // generate() never returns 0, so u1 is above 0 and its logarithm is finite.
    double u1 = float_();
    double u2 = float_();
    return mean + stdDev * std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
}

bool FlxRandom::bool_(double chance) {
    return float_(0, 100) < chance;
}

int FlxRandom::sign(double chance) {
    return bool_(chance) ? 1 : -1;
}

int FlxRandom::weightedPick(const std::vector<double>& weights) {
    if (weights.empty()) return -1;
    double total = 0;
    for (double w : weights) total += w;
    double r = float_(0, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights {1, 3} and r = 2.5, the first is passed, r drops to 1.5 and index 1 is
        // picked.
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    // Reached when all weights are 0, as r = 0 is not below any of them.
    return 0;
}
