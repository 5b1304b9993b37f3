#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"

#include <gtest/gtest.h>
#include <set>

TEST(FlxKey, TableMatchesSavedBindingNumbers) {
    // Saved bindings hold these numbers: any drift would rebind players' keys.
    const std::pair<const char*, int> cases[] = {
        {"A", 65},
        {"Z", 90},
        {"ZERO", 48},
        {"NINE", 57},
        {"PAGEUP", 33},
        {"PAGEDOWN", 34},
        {"END", 35},
        {"HOME", 36},
        {"INSERT", 45},
        {"ESCAPE", 27},
        {"MINUS", 189},
        {"PLUS", 187},
        {"DELETE", 46},
        {"BACKSPACE", 8},
        {"LBRACKET", 219},
        {"RBRACKET", 221},
        {"BACKSLASH", 220},
        {"CAPSLOCK", 20},
        {"SEMICOLON", 186},
        {"QUOTE", 222},
        {"ENTER", 13},
        {"SHIFT", 16},
        {"COMMA", 188},
        {"PERIOD", 190},
        {"SLASH", 191},
        {"GRAVEACCENT", 192},
        {"CONTROL", 17},
        {"ALT", 18},
        {"SPACE", 32},
        {"UP", 38},
        {"DOWN", 40},
        {"LEFT", 37},
        {"RIGHT", 39},
        {"TAB", 9},
        {"PRINTSCREEN", 301},
        {"F1", 112},
        {"F12", 123},
        {"NUMPADZERO", 96},
        {"NUMPADNINE", 105},
        {"NUMPADMINUS", 109},
        {"NUMPADPLUS", 107},
        {"NUMPADPERIOD", 110},
        {"NUMPADMULTIPLY", 106},
        {"ANY", -2},
        {"NONE", -1},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(FlxKey::fromString(name), code) << name;
        EXPECT_EQ(FlxKey::toString(code), name) << code;
    }
    // 26 letters, 10 digits, 12 F keys, 14 keypad keys, 31 others, ANY, NONE; names and codes one-to-one.
    EXPECT_EQ(FlxKey::toStringMap().size(), 95u);
    EXPECT_EQ(FlxKey::fromStringMap().size(), 95u);
}

TEST(FlxKey, FromStringIgnoresCaseAndUnknownIsNone) {
    EXPECT_EQ(FlxKey::fromString("space"), FlxKey::SPACE);
    EXPECT_EQ(FlxKey::fromString("NumPadZero"), FlxKey::NUMPADZERO);
    EXPECT_EQ(FlxKey::fromString(""), FlxKey::NONE);
    EXPECT_EQ(FlxKey::fromString("SPACEBAR"), FlxKey::NONE);
    EXPECT_EQ(FlxKey::toString(300), "");
    EXPECT_FALSE(FlxKey::isKey(FlxKey::NONE));
    EXPECT_FALSE(FlxKey::isKey(300));
    EXPECT_TRUE(FlxKey::isKey(FlxKey::PRINTSCREEN));
}

TEST(FlxGamepadInputID, NamesAndIds) {
    using G = FlxGamepadInputID;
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
    EXPECT_EQ(G::fromString("TRIANGLE"), G::NONE);
    // 22..25 are unnamed ids.
    EXPECT_EQ(G::toString(23), "");
}
