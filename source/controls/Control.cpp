/*
 * Converts between controls and their names through one table, whose order must match the enum's
 * numeric values.
 */
#include "controls/Control.h"

namespace {
constexpr const char* NAMES[] = {"UI_UP",      "UI_LEFT",   "UI_RIGHT", "UI_DOWN", "NOTE_UP", "NOTE_LEFT",
                                 "NOTE_RIGHT", "NOTE_DOWN", "RESET",    "ACCEPT",  "BACK",    "PAUSE"};
}

const char* controlName(Control control) {
    return NAMES[static_cast<int>(control)];
}

std::optional<Control> controlFromName(std::string_view name) {
    // The bound equals the table's length, so a new control must change both.
    for (int i = 0; i < 12; ++i) {
        if (name == NAMES[i]) return static_cast<Control>(i);
    }
    return std::nullopt;
}
