#pragma once
// Easing curves: each maps the linear progress t (0 at the start, 1 at the end) to the eased one.
// Plain function pointers, so that two lookups of the same curve compare equal.

#include <span>
#include <string_view>
#include <utility>

using EaseFunction = double (*)(double);

class FlxEase {
public:
    static constexpr double BOUNCE_K = 7.5625;
    // Overshoot of the back curves.
    static constexpr double C1 = 1.70158;
    static constexpr double C3 = C1 + 1;
    // Period of the elastic curves.
    static constexpr double ELASTIC_PERIOD = 0.4;

    static double linear(double t);

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);

    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);

    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);

    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);

    static double smoothStepIn(double t);
    static double smoothStepOut(double t);
    static double smoothStepInOut(double t);

    static double smootherStepIn(double t);
    static double smootherStepOut(double t);
    static double smootherStepInOut(double t);

    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);

    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);

    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);

    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);

    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);

    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);

    // The curve of that exact name ("linear", "quadIn", "smootherStepOut", …), or null.
    static EaseFunction byName(std::string_view name);
    // Every curve with its name, in a fixed order.
    static std::span<const std::pair<std::string_view, EaseFunction>> all();
};
