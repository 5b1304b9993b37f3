/*
 * Keeps membership on both sides, in the sounds vector and in each sound's group pointer, and
 * refreshes a sound's gain whenever its group or the group's volume changes.
 */
#include "sound/FlxSoundGroup.h"

#include "sound/FlxSound.h"

#include <algorithm>
#include <cmath>

FlxSoundGroup::FlxSoundGroup(double v) : volumeValue(std::clamp(v, 0.0, 1.0)) {}

FlxSoundGroup::~FlxSoundGroup() {
    for (FlxSound* s : sounds) s->group = nullptr;
}

bool FlxSoundGroup::add(FlxSound* sound) {
    if (!sound || std::find(sounds.begin(), sounds.end(), sound) != sounds.end()) return false;
    // Leaving the old group first keeps a sound in one group at most, so one group volume applies.
    if (sound->group) sound->group->remove(sound);
    sounds.push_back(sound);
    sound->group = this;
    sound->updateTransform();
    return true;
}

bool FlxSoundGroup::remove(FlxSound* sound) {
    auto it = std::find(sounds.begin(), sounds.end(), sound);
    if (it == sounds.end()) return false;
    sounds.erase(it);
    // Cleared before updateTransform(), so the gain is worked out without this group.
    sound->group = nullptr;
    sound->updateTransform();
    return true;
}

void FlxSoundGroup::pause() {
    for (FlxSound* s : sounds) s->pause();
}

void FlxSoundGroup::resume() {
    for (FlxSound* s : sounds) s->resume();
}

void FlxSoundGroup::setVolume(double v) {
    volumeValue = std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0);
    for (FlxSound* s : sounds) s->updateTransform();
}
