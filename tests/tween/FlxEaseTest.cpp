// Each curve against values worked out by hand from its formula, at both ends and across both halves
// (the in-out curves switch formula at 0.5).
#include "tween/FlxEase.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {
// One curve with its expected samples. The name serves both as the label in failure messages and
// as the key for the lookup test, so it must match the registered spelling exactly.
struct EaseCase {
    const char* name;
    EaseFunction fn;
    // The order must match the times listed in the test that walks this array, because the two are
    // paired by index.
    std::array<double, 5> at; // t = 0, 0.25, 0.5, 0.75, 1
};

// Rows can be checked against each other. An out curve mirrors its in curve, out(t) = 1 - in(1 -
// t): quadOut at 0.25 is 1 - 0.5625 = 0.4375. Except for elastic, an in-out curve at 0.25 is half
// the in curve at 0.5: cubeInOut gives 0.125 / 2 = 0.0625. The expo and elastic rows miss 0 or 1
// slightly at some ends, by 2^-10 or half that, and those values belong to the formulas. The back
// and elastic rows also leave the range 0 to 1 in between, so code that uses them must cope with
// overshoot.
const EaseCase CASES[] = {
    {"linear", &FlxEase::linear, {0.0, 0.25, 0.5, 0.75, 1.0}},
    {"quadIn", &FlxEase::quadIn, {0.0, 0.0625, 0.25, 0.5625, 1.0}},
    {"quadOut", &FlxEase::quadOut, {0.0, 0.4375, 0.75, 0.9375, 1.0}},
    {"quadInOut", &FlxEase::quadInOut, {0.0, 0.125, 0.5, 0.875, 1.0}},
    {"cubeIn", &FlxEase::cubeIn, {0.0, 0.015625, 0.125, 0.421875, 1.0}},
    {"cubeOut", &FlxEase::cubeOut, {0.0, 0.578125, 0.875, 0.984375, 1.0}},
    {"cubeInOut", &FlxEase::cubeInOut, {0.0, 0.0625, 0.5, 0.9375, 1.0}},
    {"quartIn", &FlxEase::quartIn, {0.0, 0.00390625, 0.0625, 0.31640625, 1.0}},
    {"quartOut", &FlxEase::quartOut, {0.0, 0.68359375, 0.9375, 0.99609375, 1.0}},
    {"quartInOut", &FlxEase::quartInOut, {0.0, 0.03125, 0.5, 0.96875, 1.0}},
    {"quintIn", &FlxEase::quintIn, {0.0, 0.0009765625, 0.03125, 0.2373046875, 1.0}},
    {"quintOut", &FlxEase::quintOut, {0.0, 0.7626953125, 0.96875, 0.9990234375, 1.0}},
    {"quintInOut", &FlxEase::quintInOut, {0.0, 0.015625, 0.5, 0.984375, 1.0}},
    {"smoothStepIn", &FlxEase::smoothStepIn, {0.0, 0.0859375, 0.3125, 0.6328125, 1.0}},
    {"smoothStepOut", &FlxEase::smoothStepOut, {0.0, 0.3671875, 0.6875, 0.9140625, 1.0}},
    {"smoothStepInOut", &FlxEase::smoothStepInOut, {0.0, 0.15625, 0.5, 0.84375, 1.0}},
    {"smootherStepIn", &FlxEase::smootherStepIn, {0.0, 0.0321044921875, 0.20703125, 0.550415039062, 1.0}},
    {"smootherStepOut", &FlxEase::smootherStepOut, {0.0, 0.449584960938, 0.79296875, 0.967895507812, 1.0}},
    {"smootherStepInOut", &FlxEase::smootherStepInOut, {0.0, 0.103515625, 0.5, 0.896484375, 1.0}},
    {"sineIn", &FlxEase::sineIn, {0.0, 0.0761204674887, 0.292893218813, 0.617316567635, 1.0}},
    {"sineOut", &FlxEase::sineOut, {0.0, 0.382683432365, 0.707106781187, 0.923879532511, 1.0}},
    {"sineInOut", &FlxEase::sineInOut, {0.0, 0.146446609407, 0.5, 0.853553390593, 1.0}},
    {"bounceIn", &FlxEase::bounceIn, {0.0, 0.02734375, 0.234375, 0.52734375, 1.0}},
    {"bounceOut", &FlxEase::bounceOut, {0.0, 0.47265625, 0.765625, 0.97265625, 1.0}},
    {"bounceInOut", &FlxEase::bounceInOut, {0.0, 0.1171875, 0.5, 0.8828125, 1.0}},
    {"circIn", &FlxEase::circIn, {0.0, 0.0317541634481, 0.133974596216, 0.338562172234, 1.0}},
    {"circOut", &FlxEase::circOut, {0.0, 0.661437827766, 0.866025403784, 0.968245836552, 1.0}},
    {"circInOut", &FlxEase::circInOut, {0.0, 0.0669872981078, 0.5, 0.933012701892, 1.0}},
    {"expoIn", &FlxEase::expoIn, {0.0009765625, 0.00552427172802, 0.03125, 0.176776695297, 1.0}},
    {"expoOut", &FlxEase::expoOut, {0.0, 0.823223304703, 0.96875, 0.994475728272, 0.9990234375}},
    {"expoInOut", &FlxEase::expoInOut, {0.00048828125, 0.015625, 0.5, 0.984375, 0.99951171875}},
    {"backIn", &FlxEase::backIn, {0.0, -0.0641365625, -0.0876975, 0.1825903125, 1.0}},
    {"backOut", &FlxEase::backOut, {0.0, 0.8174096875, 1.0876975, 1.0641365625, 1.0}},
    {"backInOut", &FlxEase::backInOut, {0.0, -0.04384875, 0.5, 1.04384875, 1.0}},
    {"elasticIn", &FlxEase::elasticIn, {-0.0009765625, 0.00390625, 0.0, -0.125, 1.0}},
    {"elasticOut", &FlxEase::elasticOut, {0.0, 1.125, 1.0, 0.99609375, 1.0009765625}},
    {"elasticInOut", &FlxEase::elasticInOut, {0.0, -0.0625, 0.5, 1.0625, 1.0}},
};
} // namespace

TEST(FlxEase, EveryCurveMatchesItsFormula) {
    const double ts[] = {0, 0.25, 0.5, 0.75, 1};
    // The irrational values in the table are rounded to about twelve digits, so the tolerance is
    // far wider than that rounding and still tight enough to expose a wrong formula.
    for (const auto& c : CASES)
        for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(c.fn(ts[i]), c.at[i], 1e-9) << c.name << " at t=" << ts[i];
}

TEST(FlxEase, LookupByExactName) {
    // Compares function pointers, so the name must lead to the very same function and not just to
    // one with equal results.
    for (const auto& c : CASES) EXPECT_EQ(FlxEase::byName(c.name), c.fn) << c.name;
    // Every table name was found above, so equal sizes mean that the registry holds no curve the
    // table leaves out. Registering a new curve therefore needs a row here too.
    EXPECT_EQ(FlxEase::all().size(), std::size(CASES));
    // The lookup does not fold case, trim spaces or accept a family name without its suffix. A
    // miss returns null, which a caller has to check before calling the result.
    for (const char* unknown : {"", "quad", "QuadIn", "quadin", " quadIn", "elastic"})
        EXPECT_EQ(FlxEase::byName(unknown), nullptr) << '"' << unknown << '"';
}
