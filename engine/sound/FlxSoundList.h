#pragma once
// The front end's list of sounds: updated each step; dead members (exists == false) are recycled
// by FlxG::sound.play. Removal leaves a hole, which the next add fills first.

#include "core/Ref.h"

#include <vector>

class FlxSound;

class FlxSoundList {
public:
    std::vector<Ref<FlxSound>> members;

    // Null or a duplicate is ignored; fills the first hole, else appends.
    Ref<FlxSound> add(Ref<FlxSound> sound);
    // splice shifts the rest down; otherwise the slot becomes a hole.
    Ref<FlxSound> remove(const Ref<FlxSound>& sound, bool splice = false);
    bool contains(const Ref<FlxSound>& sound) const;
    // Slots, holes counted.
    int length() const { return static_cast<int>(members.size()); }
    // The first member with exists == false, or null.
    Ref<FlxSound> getFirstAvailable() const;
    // Empties the list without destroying anything.
    void clear() { members.clear(); }
};
