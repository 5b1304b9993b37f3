// The integer and colour readings of scripts' texts.
#include "scripting/ScriptNumbers.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Reading stops at the first character that is no digit, so "  -7x" is -7. No digits at all give
// nullopt in decimal but 0 after the hex prefix. Hex takes its 32 bits as signed: 0xFFFFFFFF is
// -1.
TEST(ScriptNumbers, IntegersReadHexAfterTheirPrefixAndHoldAtTheBounds) {
    struct Case {
        std::string text;
        std::optional<int> value;
    };
    const std::vector<Case> cases = {
        {"12", 12},
        {"  -7x", -7},
        {"+3", 3},
        {"x", std::nullopt},
        {"", std::nullopt},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {"0x10", 16},
        {"0X ff", 255},
        {"0x-1", -1},
        {"0x", 0},
        {"0xzz", 0},
        {"0xFFFFFFFF", -1},
        {"0x123456789AB", -1}, // beyond 32 bits: held at 0xFFFFFFFF
        {" 0x10", 0},          // the prefix counts only at the start: decimal 0
        {std::string("5\0"
                     "6",
                     3),
         5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptNumbers::readInteger(c.text), c.value) << '"' << c.text << '"';
}

// A text without the prefix is read as if "0xff" stood before it, up to the first character that
// is no hex digit: "red" becomes "0xffred" and gives 0xFF, "0XFF0000" becomes "0xff0XFF0000" and
// gives 0xFF0. Too large a value is held at 0xFFFFFFFF, and the number 255 becomes 0xff255.
TEST(ScriptNumbers, ColourTextsAreOpaqueWithoutTheSmallXPrefix) {
    struct Case {
        const char* text;
        uint32_t argb;
    };
    const std::vector<Case> cases = {
        {"00FF00", 0xFF00FF00u},     {"0x00FF00", 0x0000FF00u},
        {"FF0000", 0xFFFF0000u},     {"0x80FFFFFF", 0x80FFFFFFu},
        {"red", 0x000000FFu},        {"0XFF0000", 0x00000FF0u},
        {"", 0x000000FFu},           {"0x", 0u},
        {"FFFFFFFFFF", 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptNumbers::readColor(std::string_view(c.text)), c.argb) << c.text;
    EXPECT_EQ(ScriptNumbers::readColor(Dynamic()), 0u) << "nothing given";
    EXPECT_EQ(ScriptNumbers::readColor(Dynamic(255)), 0x000FF255u) << "a number reads as its text";
}
