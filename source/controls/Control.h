#pragma once
// The controls a player's action set answers: four menu directions, four note lanes, and four
// commands. Compared by index; also looked up by name.

#include <optional>
#include <string_view>

enum class Control {
    UI_UP = 0,
    UI_LEFT = 1,
    UI_RIGHT = 2,
    UI_DOWN = 3,
    NOTE_UP = 4,
    NOTE_LEFT = 5,
    NOTE_RIGHT = 6,
    NOTE_DOWN = 7,
    RESET = 8,
    ACCEPT = 9,
    BACK = 10,
    PAUSE = 11,
};

// "UI_UP" ... "PAUSE".
const char* controlName(Control control);
// Exact (upper-case) name; nullopt when no control has it.
std::optional<Control> controlFromName(std::string_view name);
