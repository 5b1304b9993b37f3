#pragma once
// The demo songs: charts for three difficulties, the events file, and an instrumental and a voices
// track synthesised from the same note list, so every charted note is heard on the voices track.

#include <functional>
#include <string>
#include <vector>

class ContentWriter;

struct SongNote {
    double time = 0;    // ms
    int lane = 0;       // 0-3
    double sustain = 0; // ms
    bool player = false;
    int step = 0; // step within its section
};

struct SongSection {
    double bpm = 120;
    bool mustHit = false;
    bool changeBPM = false;
    double start = 0; // ms
    std::vector<SongNote> notes;
};

struct SongPlan {
    std::string id;   // folder and chart name
    std::string name; // display name
    std::string opponent = "dad";
    double speed = 2.0;
    std::vector<int> chordRoots;
    std::vector<SongSection> sections;
    bool voices = true;
    bool stress = false;
    int audioRate = 22050;
    double lengthMs() const;
};

class DemoSongs {
public:
    // Every playable song of the pack, the stress chart included.
    static std::vector<SongPlan> plans();
    static std::vector<std::function<void(ContentWriter&)>> jobs();

    static void writeCharts(ContentWriter& out, const SongPlan& plan);
    static void writeAudio(ContentWriter& out, const SongPlan& plan, bool voicesTrack);

    static constexpr int STRESS_NOTES = 12000;
};
