/*
 * Holds the drift test and the chart length calculation; both are pure functions of their
 * arguments, in milliseconds.
 */
#include "play/SongClock.h"

#include "util/Dynamic.h"

#include <algorithm>
#include <cmath>

bool SongClock::needsResync(double musicTime, double vocalsTime, bool needsVoices, double songPosition,
                            double offset) {
    // The tracks should stand at the clock less the offset: clock 1000 and offset 30 expect 970.
    // Music at 950 is exactly 20 off and passes, 949 does not. Vocals count only when the chart
    // has voices.
    const double expected = songPosition - offset;
    if (std::abs(musicTime - expected) > RESYNC_TOLERANCE) return true;
    return needsVoices && std::abs(vocalsTime - expected) > RESYNC_TOLERANCE;
}

double SongClock::chartEnd(const Dynamic& song) {
    // Starting from zero makes an empty chart end at 0.
    double end = 0;
    auto later = [&end](double time) {
        if (std::isfinite(time)) end = std::max(end, time);
    };
    double bpm = song["bpm"].toFloat();
    double sectionsEnd = 0;
    const Dynamic& sections = song["notes"];
    for (size_t i = 0; sections.isArray() && i < sections.size(); ++i) {
        const Dynamic& section = sections[int(i)];
        // A new tempo carries on into later sections until the next change.
        if (section["changeBPM"].toBool()) bpm = section["bpm"].toFloat();
        // Milliseconds per step times steps: 120 bpm gives 125 ms, so 16 steps last 2000 ms. A
        // zero tempo gives no finite length and is skipped.
        const double length = 60 / bpm * 1000 / 4 * section["lengthInSteps"].toFloat();
        if (std::isfinite(length)) sectionsEnd += length;
        later(sectionsEnd);
        const Dynamic& notes = section["sectionNotes"];
        for (size_t n = 0; notes.isArray() && n < notes.size(); ++n) {
            const Dynamic& note = notes[int(n)];
            if (!note.isArray() || note.size() == 0) continue;
            // Element 0 is the note's time and element 2 its hold length; a negative hold counts
            // as none.
            later(note[0].toFloat() + std::max(0.0, note[2].toFloat()));
        }
    }
    return end;
}
