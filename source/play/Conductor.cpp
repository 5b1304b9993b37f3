#include "play/Conductor.h"

#include "content/ClientPrefs.h"

#include "util/Dynamic.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <cmath>
#include <limits>
#include <sstream>

// The values are set by reset below.
double Conductor::bpm;
double Conductor::crochet;
double Conductor::stepCrochet;
double Conductor::songPosition;
double Conductor::lastSongPos;
double Conductor::offset;
double Conductor::safeZoneOffset;
std::vector<TempoChange> Conductor::bpmChangeMap;

void Conductor::reset() {
    changeBPM(100);
    songPosition = 0;
    lastSongPos = 0;
    offset = 0;
    bpmChangeMap.clear();
    recalculateSafeZone();
}

namespace {
// Runs before main; safeFrames is constant-initialised, so it already holds its default here.
const bool defaultsSet = (Conductor::reset(), true);
} // namespace

void Conductor::changeBPM(double newBpm) {
    bpm = newBpm;
    crochet = 60 / newBpm * 1000;
    stepCrochet = crochet / 4;
}

void Conductor::mapBPMChanges(const Dynamic& song) {
    std::vector<TempoChange> changes;
    double curBPM = song["bpm"].toFloat();
    // Summed wide: a chart's section lengths are untrusted and may add up past the Int range.
    double totalSteps = 0;
    double totalPos = 0;
    const Dynamic& sections = song["notes"];
    const int count = sections.isArray() ? static_cast<int>(sections.size()) : 0;
    for (int i = 0; i < count; ++i) {
        const Dynamic& section = sections[i];
        if (section["changeBPM"].toBool() && section["bpm"].toFloat() != curBPM) {
            curBPM = section["bpm"].toFloat();
            changes.push_back({stepCount(totalSteps), totalPos, curBPM});
        }
        // Timed at the tempo in force after a change at its start; no length adds nothing.
        const int deltaSteps = section["lengthInSteps"].toInt();
        totalSteps += deltaSteps;
        totalPos += 60 / curBPM * 1000 / 4 * deltaSteps;
    }
    // Replaced, not cleared in place: a list handed out earlier keeps its contents.
    bpmChangeMap = std::move(changes);

    std::ostringstream text;
    text << "[";
    for (size_t i = 0; i < bpmChangeMap.size(); ++i) {
        const TempoChange& c = bpmChangeMap[i];
        text << (i ? ", " : "") << "{stepTime: " << c.stepTime << ", songTime: " << c.songTime
             << ", bpm: " << c.bpm << "}";
    }
    text << "]";
    trace("new BPM map BUDDY " + text.str());
}

std::string Conductor::judgeNote(const Note*, double diff) {
    // Read at each call so a preference change applies to the next hit.
    const int windows[] = {ClientPrefs::sickWindow, ClientPrefs::goodWindow, ClientPrefs::badWindow};
    const char* names[] = {"sick", "good", "bad"};
    for (int i = 0; i < 3; ++i) {
        if (diff <= windows[i]) return names[i];
    }
    return "shit";
}

int Conductor::stepCount(double steps) {
    if (std::isnan(steps)) return 0;
    const double floored = std::floor(steps);
    if (floored <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (floored >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

void Conductor::recalculateSafeZone() {
    safeZoneOffset = ClientPrefs::safeFrames / 60 * 1000;
}

REFLECT_STATICS(ConductorStatics, "Conductor") {
    s.field("bpm", &Conductor::bpm);
    s.field("crochet", &Conductor::crochet);
    s.field("stepCrochet", &Conductor::stepCrochet);
    s.field("songPosition", &Conductor::songPosition);
    s.field("lastSongPos", &Conductor::lastSongPos);
    s.field("offset", &Conductor::offset);
    s.field("safeZoneOffset", &Conductor::safeZoneOffset);
}
