#pragma once
// The built-in chart events: one row per event, with how early it fires, what it prepares when the
// chart is loaded and what it does when it fires. The play screen, the benchmarks and the fuzz
// targets all read this table; a name without a row is left to the scripts alone.
//
// Adding an event: one row in PlayStateEvents.cpp, its fire function beside it, and one test row.

#include "play/EventNote.h"

#include <span>
#include <string>
#include <string_view>

class PlayState;

struct ChartEvent {
    const char* name;
    // Milliseconds by which it fires before its time (a script may answer for it instead).
    double earlyTriggerMs = 0;
    // What it prepares once loaded (a character to switch to); null when nothing.
    void (*pushed)(PlayState&, const EventNote&) = nullptr;
    // What it does. False when the event is dropped without the scripts hearing of it.
    bool (*fire)(PlayState&, const std::string& value1, const std::string& value2) = nullptr;

    // The row of a built-in event, null for any other name.
    static const ChartEvent* find(std::string_view name);
    static std::span<const ChartEvent> all();
    // The built-in early trigger of an event name (0 for an event without a row).
    static double earlyTriggerOf(std::string_view name);
};
