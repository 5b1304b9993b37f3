/*
 * Pins the numbers and names of the engine's key codes and gamepad ids. The static_assert holds
 * single codes at compile time, while the tests walk the lookup tables in both directions and
 * check runs of consecutive codes. Expected numbers are written as literals where the value itself
 * matters, so renumbering a constant fails here instead of moving the test along with it.
 */
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// Saved bindings hold these numbers: any drift would rebind players' keys.
static_assert(FlxKey::ANY == -2 && FlxKey::NONE == -1 && FlxKey::PAGEUP == 33 && FlxKey::PAGEDOWN == 34 &&
              FlxKey::END == 35 && FlxKey::HOME == 36 && FlxKey::INSERT == 45 && FlxKey::ESCAPE == 27 &&
              FlxKey::MINUS == 189 && FlxKey::PLUS == 187 && FlxKey::DELETE == 46 && FlxKey::BACKSPACE == 8 &&
              FlxKey::LBRACKET == 219 && FlxKey::RBRACKET == 221 && FlxKey::BACKSLASH == 220 &&
              FlxKey::CAPSLOCK == 20 && FlxKey::SEMICOLON == 186 && FlxKey::QUOTE == 222 &&
              FlxKey::ENTER == 13 && FlxKey::SHIFT == 16 && FlxKey::COMMA == 188 && FlxKey::PERIOD == 190 &&
              FlxKey::SLASH == 191 && FlxKey::GRAVEACCENT == 192 && FlxKey::CONTROL == 17 &&
              FlxKey::ALT == 18 && FlxKey::SPACE == 32 && FlxKey::UP == 38 && FlxKey::DOWN == 40 &&
              FlxKey::LEFT == 37 && FlxKey::RIGHT == 39 && FlxKey::TAB == 9 && FlxKey::PRINTSCREEN == 301 &&
              FlxKey::MAX_CODE == FlxKey::PRINTSCREEN && FlxKey::NUMPADMINUS == 109 &&
              FlxKey::NUMPADPLUS == 107 && FlxKey::NUMPADPERIOD == 110 && FlxKey::NUMPADMULTIPLY == 106);

TEST(FlxKey, EveryNameAndCodeRoundTrips) {
    const auto& names = FlxKey::toStringMap();
    const auto& codes = FlxKey::fromStringMap();
    // 26 letters, 10 digits, 12 F keys, 14 keypad keys, 31 others, ANY, NONE; names and codes one-to-one.
    EXPECT_EQ(names.size(), 95u);
    // Equal sizes, together with the lookups below, make the two maps exact inverses: an alias or
    // a name shared by two codes would break one of these checks.
    EXPECT_EQ(codes.size(), 95u);
    for (const auto& [code, name] : names) {
        EXPECT_EQ(FlxKey::fromString(name), code) << name;
        EXPECT_EQ(FlxKey::toString(code), name) << code;
        // Stops the test before at(), which throws for a name that is absent.
        ASSERT_EQ(codes.count(name), 1u) << name;
        EXPECT_EQ(codes.at(name), code) << name;
        // ANY (-2) and NONE (-1) have names but are not keys.
        EXPECT_EQ(FlxKey::isKey(code), code >= 0) << name;
        EXPECT_LE(code, FlxKey::MAX_CODE) << name;
    }
}

TEST(FlxKey, FamiliesRunInSavedOrder) {
    // Letters, digits, F keys and keypad digits are runs from a fixed first number, named in order.
    struct Family {
        std::vector<std::string> names;
        int first;
    };
    const Family families[] = {
        {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"},
         65},
        {{"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"}, 48},
        {{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"}, 112},
        {{"NUMPADZERO", "NUMPADONE", "NUMPADTWO", "NUMPADTHREE", "NUMPADFOUR", "NUMPADFIVE", "NUMPADSIX",
          "NUMPADSEVEN", "NUMPADEIGHT", "NUMPADNINE"},
         96},
    };
    for (const Family& family : families)
        for (size_t i = 0; i < family.names.size(); ++i)
            EXPECT_EQ(FlxKey::fromString(family.names[i]), family.first + int(i)) << family.names[i];
}

TEST(FlxKey, FromStringIgnoresCaseAndUnknownIsNone) {
    EXPECT_EQ(FlxKey::fromString("space"), FlxKey::SPACE);
    EXPECT_EQ(FlxKey::fromString("NumPadZero"), FlxKey::NUMPADZERO);
    // An empty name and an unknown one both give NONE; neither is an error.
    EXPECT_EQ(FlxKey::fromString(""), FlxKey::NONE);
    EXPECT_EQ(FlxKey::fromString("SPACEBAR"), FlxKey::NONE);
    // 300 lies below MAX_CODE (301) but belongs to no key, so a range check alone cannot tell
    // whether a code is valid.
    EXPECT_EQ(FlxKey::toString(300), "");
    EXPECT_FALSE(FlxKey::isKey(FlxKey::NONE));
    EXPECT_FALSE(FlxKey::isKey(300));
    EXPECT_TRUE(FlxKey::isKey(FlxKey::PRINTSCREEN));
}

TEST(FlxGamepadInputID, NamesAndIds) {
    using G = FlxGamepadInputID;
    // A sample of ids with their numbers spelled out, checked from name to id and back. The two
    // negative ids have names as well.
    const std::pair<const char*, int> cases[] = {
        {"A", 0},
        {"START", 7},
        {"GUIDE", 10},
        {"DPAD_UP", 11},
        {"DPAD_RIGHT", 14},
        {"LEFT_TRIGGER_BUTTON", 15},
        {"RIGHT_TRIGGER", 18},
        {"DPAD", 21},
        {"TILT_PITCH", 26},
        {"POINTER_Y", 29},
        {"EXTRA_3", 33},
        {"LEFT_STICK_DIGITAL_UP", 34},
        {"LEFT_STICK_DIGITAL_LEFT", 37},
        {"RIGHT_STICK_DIGITAL_RIGHT", 39},
        {"RIGHT_STICK_DIGITAL_LEFT", 41},
        {"ANY", -2},
        {"NONE", -1},
    };
    for (const auto& [name, id] : cases) {
        EXPECT_EQ(G::fromString(name), id) << name;
        EXPECT_EQ(G::toString(id), name) << id;
    }
    EXPECT_EQ(G::fromString("dpad_left"), G::DPAD_LEFT);
    // Names from another pad layout are not aliases; they give NONE like other unknown text.
    EXPECT_EQ(G::fromString("TRIANGLE"), G::NONE);
    // 22..25 are unnamed ids.
    EXPECT_EQ(G::toString(23), "");
}
