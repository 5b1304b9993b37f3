#pragma once
// The song clock shared by every screen: tempo, beat and step lengths, the song position, the tempo
// changes of the loaded chart, the safe-zone width and the judgement of a hit by its timing distance.

#include "play/TempoChange.h"

#include "core/Ref.h"

#include <string>
#include <vector>

class Dynamic;
class Note;

class Conductor {
public:
    static double bpm;
    static double crochet;
    static double stepCrochet;
    static double songPosition;
    static double lastSongPos;
    static double offset;
    static double safeZoneOffset;
    static std::vector<TempoChange> bpmChangeMap;

    static void changeBPM(double newBpm);
    // Rebuilds bpmChangeMap from a chart record (its bpm and its sections); bpm is left alone.
    static void mapBPMChanges(const Dynamic& song);

    // "sick", "good", "bad" or "shit". The note is accepted and not consulted; the distance is not
    // made absolute, so an early hit of any size counts as "sick".
    static std::string judgeNote(const Note* note = nullptr, double diff = 0);
    static std::string judgeNote(const Ref<Note>& note, double diff = 0) {
        return judgeNote(note.get(), diff);
    }

    // safeZoneOffset from ClientPrefs.safeFrames, as the play screen recomputes it at set-up.
    static void recalculateSafeZone();

    // A step count as an Int: rounded down, held inside the Int range (NaN counts as 0), so that a
    // chart's absurd tempo or length gives far-off steps instead of undefined arithmetic.
    static int stepCount(double steps);

    // The tempo, clock and tempo map as before any song (100 bpm, at 0), the safe zone from the
    // current preferences.
    static void reset();
};
