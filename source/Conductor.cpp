#include "Conductor.h"

#include "ClientPrefs.h"

double Conductor::bpm = 100;
double Conductor::crochet = 60 / 100.0 * 1000;
double Conductor::stepCrochet = 60 / 100.0 * 1000 / 4;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
double Conductor::offset = 0;
// safeFrames is constant-initialised, so it already holds its default here.
double Conductor::safeZoneOffset = ClientPrefs::safeFrames / 60 * 1000;
std::vector<TempoChange> Conductor::bpmChangeMap;

void Conductor::changeBPM(double newBpm) {
    bpm = newBpm;
    crochet = 60 / newBpm * 1000;
    stepCrochet = crochet / 4;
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

void Conductor::recalculateSafeZone() {
    safeZoneOffset = ClientPrefs::safeFrames / 60 * 1000;
}
