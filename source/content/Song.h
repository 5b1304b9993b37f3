#pragma once
// Charts: the note data of one song at one difficulty. A loaded chart is an untyped record (a
// Dynamic object holding every key of the file; an absent key reads as null), so readers decide
// what a missing key means and writers keep keys they do not know. The typed fields below are the
// defaults a new chart starts from; the loader never makes one.

#include "util/Dynamic.h"

#include <string>

class Song {
public:
    Song(std::string song, Dynamic notes, double bpm);

    std::string song;
    Dynamic notes;
    Dynamic events;
    double bpm = 100;
    bool needsVoices = true;
    double speed = 1;
    std::string player1 = "bf";
    std::string player2 = "dad";
    std::string gfVersion = "gf";
    std::string player3 = "gf";
    Dynamic stage;
    Dynamic arrowSkin;
    Dynamic splashSkin;

    // The chart data/<folder>/<name>.json (both formatted as song paths), mods first. Returns null
    // (no record) and traces why when the file is missing, empty, not a chart, or names a path the
    // name checker refuses. Converts old charts and tells StageData which library the stage needs.
    static Dynamic loadFromJson(const std::string& jsonInput, const std::string& folder);
    // The "song" record of a chart text with validScore set, or null (traced with `source`) when
    // the text is not a JSON object holding a "song" object with a "notes" list.
    static Dynamic parseJSONshit(const std::string& rawJson, const std::string& source = "chart");

    // The chart as a record (for the chart editor's new charts).
    Dynamic toRecord() const;

private:
    static void onLoadJson(Dynamic& songJson);
};
