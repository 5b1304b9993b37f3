/*
 * Holds shared references in slots that may be empty; searches skip the holes, and adding to A,
 * null, B puts C in the middle.
 */
#include "sound/FlxSoundList.h"

#include "sound/FlxSound.h"

#include <algorithm>

Ref<FlxSound> FlxSoundList::add(Ref<FlxSound> sound) {
    if (!sound || contains(sound)) return sound;
    auto hole = std::find(members.begin(), members.end(), nullptr);
    if (hole != members.end())
        *hole = sound;
    else
        members.push_back(sound);
    return sound;
}

Ref<FlxSound> FlxSoundList::remove(const Ref<FlxSound>& sound, bool splice) {
    auto it = std::find(members.begin(), members.end(), sound);
    // The null test matters: searching for null would match a hole, and splicing would then erase
    // it.
    if (!sound || it == members.end()) return sound;
    if (splice)
        members.erase(it);
    else
        *it = nullptr;
    return sound;
}

bool FlxSoundList::contains(const Ref<FlxSound>& sound) const {
    return sound && std::find(members.begin(), members.end(), sound) != members.end();
}

Ref<FlxSound> FlxSoundList::getFirstAvailable() const {
    for (auto& m : members)
        if (m && !m->exists && !m->destroyed) return m;
    return nullptr;
}
