/*
 * Translates between gamepad control ids and their upper-case names. One table feeds two maps,
 * each built on first use and kept for the rest of the run, and the two lookup functions search
 * those maps.
 */
#include "input/FlxGamepadInputID.h"

#include <cctype>
#include <utility>
#include <vector>

namespace {

// Both directions come from this one list, so they cannot disagree. An id missing here has no
// name, and FlxGamepad then treats it as no control at all: it never reports a press. A new
// constant therefore needs an entry as well.
const std::vector<std::pair<const char*, int>>& table() {
    using G = FlxGamepadInputID;
    static const std::vector<std::pair<const char*, int>> entries = {
        {"ANY", G::ANY},
        {"NONE", G::NONE},
        {"A", G::A},
        {"B", G::B},
        {"X", G::X},
        {"Y", G::Y},
        {"LEFT_SHOULDER", G::LEFT_SHOULDER},
        {"RIGHT_SHOULDER", G::RIGHT_SHOULDER},
        {"BACK", G::BACK},
        {"START", G::START},
        {"LEFT_STICK_CLICK", G::LEFT_STICK_CLICK},
        {"RIGHT_STICK_CLICK", G::RIGHT_STICK_CLICK},
        {"GUIDE", G::GUIDE},
        {"DPAD_UP", G::DPAD_UP},
        {"DPAD_DOWN", G::DPAD_DOWN},
        {"DPAD_LEFT", G::DPAD_LEFT},
        {"DPAD_RIGHT", G::DPAD_RIGHT},
        {"LEFT_TRIGGER_BUTTON", G::LEFT_TRIGGER_BUTTON},
        {"RIGHT_TRIGGER_BUTTON", G::RIGHT_TRIGGER_BUTTON},
        {"LEFT_TRIGGER", G::LEFT_TRIGGER},
        {"RIGHT_TRIGGER", G::RIGHT_TRIGGER},
        {"LEFT_ANALOG_STICK", G::LEFT_ANALOG_STICK},
        {"RIGHT_ANALOG_STICK", G::RIGHT_ANALOG_STICK},
        {"DPAD", G::DPAD},
        {"TILT_PITCH", G::TILT_PITCH},
        {"TILT_ROLL", G::TILT_ROLL},
        {"POINTER_X", G::POINTER_X},
        {"POINTER_Y", G::POINTER_Y},
        {"EXTRA_0", G::EXTRA_0},
        {"EXTRA_1", G::EXTRA_1},
        {"EXTRA_2", G::EXTRA_2},
        {"EXTRA_3", G::EXTRA_3},
        {"LEFT_STICK_DIGITAL_UP", G::LEFT_STICK_DIGITAL_UP},
        {"LEFT_STICK_DIGITAL_RIGHT", G::LEFT_STICK_DIGITAL_RIGHT},
        {"LEFT_STICK_DIGITAL_DOWN", G::LEFT_STICK_DIGITAL_DOWN},
        {"LEFT_STICK_DIGITAL_LEFT", G::LEFT_STICK_DIGITAL_LEFT},
        {"RIGHT_STICK_DIGITAL_UP", G::RIGHT_STICK_DIGITAL_UP},
        {"RIGHT_STICK_DIGITAL_RIGHT", G::RIGHT_STICK_DIGITAL_RIGHT},
        {"RIGHT_STICK_DIGITAL_DOWN", G::RIGHT_STICK_DIGITAL_DOWN},
        {"RIGHT_STICK_DIGITAL_LEFT", G::RIGHT_STICK_DIGITAL_LEFT},
    };
    return entries;
}

} // namespace

// The returned reference stays valid, as the map is a function-local static that is never changed
// after it is built.
const std::map<int, std::string>& FlxGamepadInputID::toStringMap() {
    static const std::map<int, std::string> map = [] {
        std::map<int, std::string> m;
        for (const auto& [name, id] : table()) m.emplace(id, name);
        return m;
    }();
    return map;
}

// Keys are upper case and matched exactly; a caller searching the map directly must convert the
// name first, as fromString() does.
const std::map<std::string, int>& FlxGamepadInputID::fromStringMap() {
    static const std::map<std::string, int> map = [] {
        std::map<std::string, int> m;
        for (const auto& [name, id] : table()) m.emplace(name, id);
        return m;
    }();
    return map;
}

int FlxGamepadInputID::fromString(std::string_view name) {
    std::string upper(name);
    // The cast to unsigned char matters because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold. "dpad_up" becomes "DPAD_UP" and yields 11.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = fromStringMap().find(upper);
    // The name "NONE" and an unknown name both give -1, so the result does not tell them apart.
    return it == fromStringMap().end() ? NONE : it->second;
}

std::string FlxGamepadInputID::toString(int id) {
    auto it = toStringMap().find(id);
    // The special ids have names too: -1 gives "NONE" and -2 gives "ANY", while 22 gives an empty
    // string.
    return it == toStringMap().end() ? std::string() : it->second;
}
