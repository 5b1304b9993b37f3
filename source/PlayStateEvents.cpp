// Chart events of the play screen: what each needs at load, when it fires, and what it does.
#include "PlayState.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Text parsed as an Int the way content numbers are read: leading blanks, a sign, digits (or a
// 0x hex number); nothing when no digit starts the text.
std::optional<int> parseInt(const std::string& text) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t' || *start == '\n' || *start == '\r') ++start;
    char* end = nullptr;
    const bool hex =
        (start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) ||
        ((start[0] == '-' || start[0] == '+') && start[1] == '0' && (start[2] == 'x' || start[2] == 'X'));
    long value = std::strtol(start, &end, hex ? 16 : 10);
    if (end == start) return std::nullopt;
    return static_cast<int>(value);
}
} // namespace

double PlayState::eventNoteEarlyTrigger(const EventNote& event) {
    // A script's "eventEarlyTrigger" answer comes first once scripts load.
    return event.event == "Kill Henchmen" ? 280 : 0;
}

int PlayState::eventCharacterSlot(const std::string& value1) {
    const std::string slot = lower(value1);
    if (slot == "gf" || slot == "girlfriend" || slot == "1") return 2;
    if (slot == "dad" || slot == "opponent" || slot == "0") return 1;
    return parseInt(slot).value_or(0);
}

void PlayState::eventPushed(const EventNote& event) {
    if (event.event == "Change Character") addCharacterToList(event.value2, eventCharacterSlot(event.value1));
    eventPushedMap.emplace(event.event, true);
}
void PlayState::triggerEventNote(const std::string&, const std::string&, const std::string&) {}
