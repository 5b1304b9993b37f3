#pragma once
// The rules of the play screen's song clock: where the count-in starts, when the tracks have drifted
// far enough from the clock to be realigned, where a jump lands, and where a chart ends.

class Dynamic;

class SongClock {
public:
    // Drift the ear does not notice; only more than this realigns the tracks.
    static constexpr double RESYNC_TOLERANCE = 20;
    static constexpr double COUNTDOWN_BEATS = 5;
    // How far before a start position notes are kept and the tracks start.
    static constexpr double START_LEAD = 500;

    // The clock at the start of the count-in: five beats before zero.
    static double countdownStart(double crochet) { return -crochet * COUNTDOWN_BEATS; }
    // Whether the music (and, for a chart with voices, the vocals) drifted more than the tolerance
    // from the clock.
    static bool needsResync(double musicTime, double vocalsTime, bool needsVoices, double songPosition,
                            double offset);
    // The time a jump sets both tracks and the clock to: never before the song's start.
    static double jumpTarget(double time) { return time < 0 ? 0 : time; }
    // Whether a note at `strumTime` is dropped when the song starts at `time`.
    static bool beforeStart(double strumTime, double time) { return strumTime - START_LEAD < time; }
    // Where a chart ends in ms: the later of its last note's end and its last section's end (the
    // sections timed at their tempos, as the clock's tempo map times them). Values that are not
    // finite add nothing.
    static double chartEnd(const Dynamic& song);
};
