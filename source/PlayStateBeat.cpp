// The play screen's beat and step hooks and the camera direction.
#include "PlayState.h"

#include "Conductor.h"

#include <cmath>

void PlayState::stepHit() {
    MusicBeatState::stepHit();
    // The tracks' drift check joins here once the screen plays its music.
    if (curStep == lastStepHit) return;
    lastStepHit = curStep;
}

void PlayState::beatHit() {
    MusicBeatState::beatHit();
    handleBeat(curBeat, curStep);
}

const Dynamic* PlayState::sectionAt(int curStep) {
    const Dynamic& sections = SONG["notes"];
    // Floor, not truncation: the count-in's negative steps belong to no section.
    const int index = static_cast<int>(std::floor(curStep / 16.0));
    if (!sections.isArray() || index < 0 || static_cast<size_t>(index) >= sections.size()) return nullptr;
    const Dynamic& section = sections[index];
    return section.isObject() ? &section : nullptr;
}

bool PlayState::handleBeat(int curBeat, int curStep) {
    if (lastBeatHit >= curBeat) return false;
    if (const Dynamic* section = sectionAt(curStep)) {
        if ((*section)["changeBPM"].toBool()) Conductor::changeBPM((*section)["bpm"].toFloat());
    }
    lastBeatHit = curBeat;
    return true;
}

bool PlayState::beatZoomDue(bool camZooming, bool zoomPreference, double gameZoom, int curBeat) {
    return camZooming && zoomPreference && gameZoom < BEAT_ZOOM_CAP && curBeat % 4 == 0;
}
void PlayState::moveCameraSection(int) {}

void PlayState::moveCamera(bool) {}

void PlayState::tweenCamIn() {}

void PlayState::snapCamFollowToPos(double, double) {}
