#pragma once
// One entry of the song clock's tempo-change map.

struct TempoChange {
    // Steps from the start of the chart to the section where the new tempo begins.
    int stepTime = 0;
    // Time of that point in ms.
    double songTime = 0;
    double bpm = 0;

    bool operator==(const TempoChange&) const = default;
};
