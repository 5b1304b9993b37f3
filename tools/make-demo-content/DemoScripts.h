#pragma once
// The demo's scripts: a song script, a character script, a note type and an event, and the chart
// entries of the one demo song that uses the note type and the event.

#include "util/Dynamic.h"

#include <string>

class ContentWriter;

class DemoScripts {
public:
    // The song whose chart carries the scripted note type and event.
    static constexpr const char* SONG = "tamblewick-battle";

    static void generate(ContentWriter& out);
    // Gives every eighth note of the song's chart the scripted note type.
    static void decorateChart(const std::string& songId, Dynamic& chart);
    // Adds the scripted event at the start of every other section of the song's events file.
    static void decorateEvents(const std::string& songId, Dynamic& events);
};
