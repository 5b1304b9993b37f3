/*
 * Stateless arithmetic helpers, each computed from its arguments alone. The Int functions widen to
 * 64 bits or go through Std where plain int arithmetic could overflow.
 */
#include "util/FlxMath.h"

#include "util/Std.h"

#include <algorithm>
#include <cmath>

namespace FlxMath {

double roundDecimal(double value, int precision) {
    // Halves go up, toward positive infinity: -2.5 at precision 0 gives -2.
    double mult = std::pow(10.0, precision);
    return std::floor(value * mult + 0.5) / mult;
}

double bound(double value, std::optional<double> min, std::optional<double> max) {
    double lower = (min && value < *min) ? *min : value;
    return (max && lower > *max) ? *max : lower;
}

double lerp(double a, double b, double ratio) {
    return a + ratio * (b - a);
}

double remapToRange(double value, double start1, double stop1, double start2, double stop2) {
    // start1 and stop1 must differ, as their difference is the divisor. Mapping 5 from 0..10 to
    // 100..200 gives 100 + 5 * 10 = 150.
    return start2 + (value - start1) * ((stop2 - start2) / (stop1 - start1));
}

bool inBounds(double value, double min, double max) {
    return value >= min && value <= max;
}

bool equal(double a, double b, double diff) {
    return std::abs(a - b) <= diff;
}

int wrap(int value, int min, int max) {
    int64_t range = static_cast<int64_t>(max) - min + 1;
    if (range <= 0) return min;
    // The % operator keeps the sign, so range is added before a second %: wrapping -1 into 0..2
    // goes -1, 2, 2.
    int64_t offset = ((static_cast<int64_t>(value) - min) % range + range) % range;
    return static_cast<int>(min + offset);
}

int maxAdd(int value, int amount, int max, int min) {
    int64_t sum = static_cast<int64_t>(value) + amount;
    if (sum > max) return max;
    if (sum <= min) return min;
    return static_cast<int>(sum);
}

int maxInt(int a, int b) {
    return a > b ? a : b;
}
int minInt(int a, int b) {
    return a > b ? b : a;
}
int absInt(int value) {
    // The lowest Int has no positive counterpart, so a plain minus would overflow.
    return value > 0 ? value : Std::subWrap(0, value);
}
bool isOdd(double n) {
    // Testing the low bit also works for negatives, where % 2 would give -1.
    return (Std::int_(n) & 1) != 0;
}
bool isEven(double n) {
    return (Std::int_(n) & 1) == 0;
}
int signOf(double n) {
    return n < 0 ? -1 : 1;
}
bool sameSign(double a, double b) {
    return signOf(a) == signOf(b);
}
double vectorLength(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}
double dotProduct(double ax, double ay, double bx, double by) {
    return ax * bx + ay * by;
}
int numericComparison(double a, double b) {
    // NaN on either side compares as 0, so NaN must be kept out of sorted data.
    return b > a ? -1 : (a > b ? 1 : 0);
}

} // namespace FlxMath
