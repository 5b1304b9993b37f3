#pragma once
// One section of a chart as a typed record with the chart editor's defaults. Loaded charts are
// untyped records (see Song); this class is what new sections start from.

#include "util/Dynamic.h"

class Section {
public:
    explicit Section(int lengthInSteps = 16);

    // Notes as [time ms, lane code, sustain ms, note type?].
    Dynamic sectionNotes = Dynamic::array();
    int lengthInSteps = 16;
    int typeOfSection = 0;
    bool mustHitSection = true;
    bool gfSection = false;

    // Reachable by name from scripts; read by nothing else.
    static int COPYCAT;

    // The section as a chart record.
    Dynamic toRecord() const;
};
