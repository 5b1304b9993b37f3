/*
 * Computes the easing curves as pure functions of t and finds them by name in a constant table.
 * The Out and InOut forms are mostly the In form mirrored, or two halves that meet at t = 0.5.
 * Some curves leave the 0..1 range on the way, so users of the result must allow for that.
 */
#include "tween/FlxEase.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {
constexpr double PI = std::numbers::pi;
constexpr double P = FlxEase::ELASTIC_PERIOD;
} // namespace

double FlxEase::linear(double t) {
    return t;
}

double FlxEase::quadIn(double t) {
    return t * t;
}
double FlxEase::quadOut(double t) {
    // Equals 1 − (1 − t)², so t = 0.5 gives 0.75.
    return -t * (t - 2);
}
double FlxEase::quadInOut(double t) {
    // Both branches give 0.5 at t = 0.5, so the curve has no jump there.
    return t <= 0.5 ? 2 * t * t : 1 - 2 * (t - 1) * (t - 1);
}

double FlxEase::cubeIn(double t) {
    return t * t * t;
}
double FlxEase::cubeOut(double t) {
    // The odd power of t − 1 is negative before the end, hence the plus sign; t = 0.5 gives 1 −
    // 0.125 = 0.875.
    return 1 + std::pow(t - 1, 3);
}
double FlxEase::cubeInOut(double t) {
    return t <= 0.5 ? 4 * t * t * t : 1 + 4 * std::pow(t - 1, 3);
}

double FlxEase::quartIn(double t) {
    return std::pow(t, 4);
}
double FlxEase::quartOut(double t) {
    // An even power loses the sign of t − 1, so it is subtracted here, where the cubic and quintic
    // forms add.
    return 1 - std::pow(t - 1, 4);
}
double FlxEase::quartInOut(double t) {
    return t <= 0.5 ? 8 * std::pow(t, 4) : 0.5 + (1 - std::pow(2 * t - 2, 4)) / 2;
}

double FlxEase::quintIn(double t) {
    return std::pow(t, 5);
}
double FlxEase::quintOut(double t) {
    return std::pow(t - 1, 5) + 1;
}
double FlxEase::quintInOut(double t) {
    double u = 2 * t;
    // u runs over 0..2 and the second half works on u − 2: t = 0.75 gives (−0.03125 + 2) / 2 =
    // 0.984375.
    return u < 1 ? std::pow(u, 5) / 2 : (std::pow(u - 2, 5) + 2) / 2;
}

double FlxEase::smoothStepInOut(double t) {
    return t * t * (3 - 2 * t);
}
double FlxEase::smoothStepIn(double t) {
    // Stretches the first half of the S-curve over the whole range; at t = 1 it is 2 · 0.5 = 1.
    return 2 * smoothStepInOut(t / 2);
}
double FlxEase::smoothStepOut(double t) {
    // Uses the second half of the S-curve: its values 0.5..1 are doubled and lowered to 0..1.
    return 2 * smoothStepInOut(t / 2 + 0.5) - 1;
}

double FlxEase::smootherStepInOut(double t) {
    // Slope and curvature are both zero at the two ends, where smoothStepInOut has only a zero
    // slope.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
double FlxEase::smootherStepIn(double t) {
    return 2 * smootherStepInOut(t / 2);
}
double FlxEase::smootherStepOut(double t) {
    return 2 * smootherStepInOut(t / 2 + 0.5) - 1;
}

double FlxEase::sineIn(double t) {
    return 1 - std::cos(PI * t / 2);
}
double FlxEase::sineOut(double t) {
    return std::sin(PI * t / 2);
}
double FlxEase::sineInOut(double t) {
    return (1 - std::cos(PI * t)) / 2;
}

// Four parabolas of equal steepness that meet at height 1. Their low points after the first are
// 0.75, 0.9375 and 0.984375, so each bounce is a quarter as deep as the one before. The added
// constants and the limits belong together; changing one alone makes the curve jump.
double FlxEase::bounceOut(double t) {
    constexpr double k = BOUNCE_K;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) return k * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return k * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return k * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
double FlxEase::bounceIn(double t) {
    return 1 - bounceOut(1 - t);
}
double FlxEase::bounceInOut(double t) {
    // Each half runs a whole bounce at double speed: t = 0.25 gives (1 − bounceOut(0.5)) / 2 = (1
    // − 0.765625) / 2, about 0.117.
    return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5;
}

double FlxEase::circIn(double t) {
    // Needs t within −1..1; beyond that the root is of a negative number and the result is NaN.
    return 1 - std::sqrt(1 - t * t);
}
double FlxEase::circOut(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double FlxEase::circInOut(double t) {
    return t <= 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
}

// The exponential curves do not quite reach 0 and 1; tweens force their ends.
double FlxEase::expoIn(double t) {
    // Starts at 2^−10, about 0.001, instead of 0.
    return std::pow(2, 10 * (t - 1));
}
double FlxEase::expoOut(double t) {
    return 1 - std::pow(2, -10 * t);
}
double FlxEase::expoInOut(double t) {
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}

double FlxEase::backIn(double t) {
    // Dips below 0 first: t = 0.5 gives about −0.088. It ends at exactly C3 − C1 = 1, so C3 must
    // stay C1 + 1.
    return t * t * (C3 * t - C1);
}
double FlxEase::backOut(double t) {
    // The mirror of backIn: it rises past 1, to about 1.088 at t = 0.5, before settling.
    return 1 + (t - 1) * (t - 1) * (C3 * (t - 1) + C1);
}
double FlxEase::backInOut(double t) {
    double u = 2 * t;
    return u < 1 ? u * u * (C3 * u - C1) / 2 : backOut(u - 1) / 2 + 0.5;
}

double FlxEase::elasticIn(double t) {
    // The quarter-period shift puts the sine at −1 when t = 1, so the curve ends on 1.
    return -(std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - P / 4) * (2 * PI) / P));
}
double FlxEase::elasticOut(double t) {
    return std::pow(2, -10 * t) * std::sin((t - P / 4) * (2 * PI) / P) + 1;
}
// Both halves work on t − 0.5 rather than 2t − 1, as the game's curve always has.
double FlxEase::elasticInOut(double t) {
    // At t = 0.5 the wave is −1 and both halves give 0.5, so they join without a jump.
    double u = t - 0.5;
    double wave = std::sin((u - P / 4) * (2 * PI) / P);
    return t < 0.5 ? -0.5 * std::pow(2, 10 * u) * wave : 0.5 * std::pow(2, -10 * u) * wave + 1;
}

namespace {
using Entry = std::pair<std::string_view, EaseFunction>;
// The size is written out: a new curve needs an entry here and a higher count. Too low a count
// does not compile, and too high a one leaves null entries at the end.
const std::array<Entry, 37> EASES{{
    {"linear", &FlxEase::linear},
    {"quadIn", &FlxEase::quadIn},
    {"quadOut", &FlxEase::quadOut},
    {"quadInOut", &FlxEase::quadInOut},
    {"cubeIn", &FlxEase::cubeIn},
    {"cubeOut", &FlxEase::cubeOut},
    {"cubeInOut", &FlxEase::cubeInOut},
    {"quartIn", &FlxEase::quartIn},
    {"quartOut", &FlxEase::quartOut},
    {"quartInOut", &FlxEase::quartInOut},
    {"quintIn", &FlxEase::quintIn},
    {"quintOut", &FlxEase::quintOut},
    {"quintInOut", &FlxEase::quintInOut},
    {"smoothStepIn", &FlxEase::smoothStepIn},
    {"smoothStepOut", &FlxEase::smoothStepOut},
    {"smoothStepInOut", &FlxEase::smoothStepInOut},
    {"smootherStepIn", &FlxEase::smootherStepIn},
    {"smootherStepOut", &FlxEase::smootherStepOut},
    {"smootherStepInOut", &FlxEase::smootherStepInOut},
    {"sineIn", &FlxEase::sineIn},
    {"sineOut", &FlxEase::sineOut},
    {"sineInOut", &FlxEase::sineInOut},
    {"bounceIn", &FlxEase::bounceIn},
    {"bounceOut", &FlxEase::bounceOut},
    {"bounceInOut", &FlxEase::bounceInOut},
    {"circIn", &FlxEase::circIn},
    {"circOut", &FlxEase::circOut},
    {"circInOut", &FlxEase::circInOut},
    {"expoIn", &FlxEase::expoIn},
    {"expoOut", &FlxEase::expoOut},
    {"expoInOut", &FlxEase::expoInOut},
    {"backIn", &FlxEase::backIn},
    {"backOut", &FlxEase::backOut},
    {"backInOut", &FlxEase::backInOut},
    {"elasticIn", &FlxEase::elasticIn},
    {"elasticOut", &FlxEase::elasticOut},
    {"elasticInOut", &FlxEase::elasticInOut},
}};
} // namespace

// Case matters, and an empty or unknown name gives null, which FlxTween treats as linear.
EaseFunction FlxEase::byName(std::string_view name) {
    for (const auto& [n, fn] : EASES)
        if (n == name) return fn;
    return nullptr;
}

std::span<const std::pair<std::string_view, EaseFunction>> FlxEase::all() {
    return EASES;
}
