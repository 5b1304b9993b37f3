#pragma once
// Small numeric helpers of the engine, with the exact formulas the game's timing and layout rely on.

#include <optional>

namespace FlxMath {

constexpr double MIN_VALUE = 0.0000000000000001;
constexpr double MAX_VALUE = 1.79e+308;
constexpr double SQUARE_ROOT_OF_TWO = 1.4142135623730951;
constexpr double EPSILON = 0.0000001;

// floor(v * 10^precision + 0.5) / 10^precision.
double roundDecimal(double value, int precision);
// Clamps to the bounds given; a missing bound is skipped; when min > max, max wins.
double bound(double value, std::optional<double> min = std::nullopt,
             std::optional<double> max = std::nullopt);
// a + t * (b - a), no clamp.
double lerp(double a, double b, double ratio);
// start2 + (value - start1) * (stop2 - start2) / (stop1 - start1), no clamp.
double remapToRange(double value, double start1, double stop1, double start2, double stop2);
// min <= value <= max.
bool inBounds(double value, double min, double max);
bool equal(double a, double b, double diff = EPSILON);
// Wraps an Int into [min, max] (both included).
int wrap(int value, int min, int max);
// value + amount, kept within [min, max].
int maxAdd(int value, int amount, int max, int min = 0);
int maxInt(int a, int b);
int minInt(int a, int b);
int absInt(int value);
bool isOdd(double n);
bool isEven(double n);
// -1 for negatives, 1 otherwise (0 included).
int signOf(double n);
bool sameSign(double a, double b);
// Distance between two points.
double vectorLength(double dx, double dy);
double dotProduct(double ax, double ay, double bx, double by);
// -1, 0 or 1 as a sort comparison of two numbers.
int numericComparison(double a, double b);

} // namespace FlxMath
