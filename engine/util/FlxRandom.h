#pragma once
// The engine's random numbers (FlxG::random): a Park-Miller generator, so that a seed replays the
// same sequence. Ranges are inclusive at both ends for Ints.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class FlxRandom {
public:
    static constexpr int MODULUS = 2147483647;

    explicit FlxRandom(std::optional<int> seed = std::nullopt);

    // The seed the sequence started from; setting clamps to [1, MODULUS - 1] and restarts from it.
    int initialSeed() const { return initial; }
    int setInitialSeed(int seed);
    // Picks a new start seed from the clock and restarts.
    int resetInitialSeed();
    // Where the sequence is now; setting it continues from there (clamped like the initial seed).
    int currentSeed() const { return static_cast<int>(internal); }
    void setCurrentSeed(int seed);

    // Inclusive; min > max are swapped; equal gives min. Excluded values are drawn again; when every
    // value of the range is excluded, min is returned (and a trace written once).
    int int_(int min = 0, int max = MODULUS, const std::vector<int>* excludes = nullptr);
    int int_(int min, int max, const std::vector<int>& excludes) { return int_(min, max, &excludes); }
    // min + g/M * (max - min); excluded values are drawn again (a bounded number of times).
    double float_(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
    // Normal distribution (Box-Muller over float_).
    double floatNormal(double mean = 0, double stdDev = 1);
    // float_(0, 100) < chance.
    bool bool_(double chance = 50);
    // 1 or -1, 1 with the given chance in percent.
    int sign(double chance = 50);
    // Index picked with the given weights (first i with r < w[i] subtracting); -1 when empty.
    int weightedPick(const std::vector<double>& weights);

    // One element of objects[start..end] (clamped; end defaults to the last), with the weights when
    // given (a weight per element of the whole array). A default T for an empty array.
    template <typename T>
    T getObject(const std::vector<T>& objects, const std::vector<double>* weights = nullptr, int start = 0,
                std::optional<int> end = std::nullopt) {
        if (objects.empty()) return T{};
        int last = static_cast<int>(objects.size()) - 1;
        int e = std::clamp(end.value_or(last), 0, last);
        int s = std::clamp(start, 0, last);
        if (e < s) std::swap(s, e);
        if (weights && !weights->empty()) {
            std::vector<double> slice;
            for (int i = s; i <= e; ++i)
                slice.push_back(i < static_cast<int>(weights->size()) ? (*weights)[i] : 0);
            int pick = weightedPick(slice);
            return objects[s + std::max(pick, 0)];
        }
        return objects[int_(s, e)];
    }

    // Fisher-Yates: for i from 0 to n-2, swap i with int_(i, n-1).
    template <typename T>
    void shuffle(std::vector<T>& array) {
        int n = static_cast<int>(array.size());
        for (int i = 0; i < n - 1; ++i) {
            int j = int_(i, n - 1);
            if (j != i) std::swap(array[i], array[j]);
        }
    }

private:
    // The next g in [1, MODULUS - 1].
    double generate();
    int initial = 1;
    int64_t internal = 1;
    bool warnedAllExcluded = false;
};
