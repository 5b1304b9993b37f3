/*
 * Keeps a list of action sets and a map from (device, device id) to the index of the set active
 * there. Changes to the map end in refreshActive(), which derives each set's active flag from it,
 * and update() then runs the flagged sets. Indices are positions in the list, so removing a set
 * renumbers the later ones.
 */
#include "input/actions/FlxActionManager.h"

#include <algorithm>

FlxActionManager* FlxActionManager::owner = nullptr;

namespace {
const char* const DEFAULT_SET_NAME = "default";
}

FlxActionManager::~FlxActionManager() {
    // Gives the role back, so that another manager can claim it at its next update.
    if (owner == this) owner = nullptr;
}

namespace {
// The index asked for, or the "default" set's, created and activated for all devices when missing.
int resolveSet(FlxActionManager& manager, int indexOfSet) {
    if (indexOfSet >= 0) return indexOfSet;
    int index = manager.getSetIndex(DEFAULT_SET_NAME);
    if (index < 0) {
        index = manager.addSet(make<FlxActionSet>(DEFAULT_SET_NAME));
        // addSet() leaves a new set inactive, so without this call its actions would never be
        // checked.
        manager.activateSet(index, FlxInputDevice::ALL, FlxInputDeviceID::ALL);
    }
    return index;
}
} // namespace

bool FlxActionManager::addAction(const Ref<FlxActionDigital>& action, int indexOfSet) {
    if (!action) return false;
    auto set = getSet(resolveSet(*this, indexOfSet));
    return set && set->add(action);
}

bool FlxActionManager::addAction(const Ref<FlxActionAnalog>& action, int indexOfSet) {
    if (!action) return false;
    auto set = getSet(resolveSet(*this, indexOfSet));
    return set && set->add(action);
}

bool FlxActionManager::addActions(const std::vector<Ref<FlxActionDigital>>& actions, int indexOfSet) {
    bool all = true;
    // addAction() stands before the && so that it still runs after an earlier failure; the result
    // is true only if every action was added.
    for (auto& action : actions) all = addAction(action, indexOfSet) && all;
    return all;
}

bool FlxActionManager::removeAction(const Ref<FlxActionDigital>& action, int indexOfSet) {
    // There is no fallback to the default set here: -1 finds no set and returns false.
    auto set = getSet(indexOfSet);
    return set && set->remove(action, false);
}

int FlxActionManager::addSet(const Ref<FlxActionSet>& set) {
    if (!set) return -1;
    auto it = std::find(sets.begin(), sets.end(), set);
    if (it != sets.end()) return static_cast<int>(it - sets.begin());
    // A set is constructed active; it is switched off until activateSet() names it. A set already
    // in the list keeps its state.
    set->active = false;
    sets.push_back(set);
    return static_cast<int>(sets.size()) - 1;
}

void FlxActionManager::removeSet(const Ref<FlxActionSet>& set, bool destroy) {
    auto it = std::find(sets.begin(), sets.end(), set);
    if (it == sets.end()) return;
    int index = static_cast<int>(it - sets.begin());
    sets.erase(it);
    // Later sets shift down by one; activations follow them.
    std::map<std::pair<FlxInputDevice, int>, int> moved;
    // With sets 0, 1 and 2, removing 1 drops the devices mapped to 1, turns 2 into 1 and leaves 0
    // alone.
    for (auto& [device, i] : activeSets) {
        if (i == index) continue;
        moved[device] = i > index ? i - 1 : i;
    }
    activeSets = std::move(moved);
    if (destroy) set->destroy();
    refreshActive();
}

int FlxActionManager::getSetIndex(const std::string& name) const {
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i] && sets[i]->name == name) return static_cast<int>(i);
    return -1;
}

Ref<FlxActionSet> FlxActionManager::getSet(int index) const {
    if (index < 0 || index >= static_cast<int>(sets.size())) return nullptr;
    return sets[index];
}

void FlxActionManager::activateSet(int index, FlxInputDevice device, int deviceID) {
    if (!getSet(index)) return;
    if (device == FlxInputDevice::ALL) {
        // Activating for ALL replaces every earlier activation, including those for single pads,
        // and ignores deviceID.
        activeSets.clear();
        for (auto d : {FlxInputDevice::KEYBOARD, FlxInputDevice::MOUSE, FlxInputDevice::GAMEPAD})
            activeSets[{d, FlxInputDeviceID::ALL}] = index;
    } else {
        activeSets[{device, deviceID}] = index;
    }
    refreshActive();
}

void FlxActionManager::deactivateSet(int index, int deviceID) {
    std::erase_if(activeSets, [&](const auto& e) {
        // A specific id removes only entries stored under that very id; a set activated under ALL
        // stays active when one pad slot is passed.
        return e.second == index && (deviceID == FlxInputDeviceID::ALL || e.first.second == deviceID);
    });
    refreshActive();
}

int FlxActionManager::getSetActivatedForDevice(FlxInputDevice device, int deviceID) const {
    auto it = activeSets.find({device, deviceID});
    if (it != activeSets.end()) return it->second;
    // An entry for the exact id wins over the ALL entry: with slot 2 mapped to set 1 and ALL to
    // set 0, slot 2 gives 1 and slot 3 gives 0.
    it = activeSets.find({device, FlxInputDeviceID::ALL});
    return it == activeSets.end() ? -1 : it->second;
}

void FlxActionManager::refreshActive() {
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // One matching entry is enough, and the set then runs as a whole, whichever device
        // activated it.
        bool on = std::any_of(activeSets.begin(), activeSets.end(),
                              [&](const auto& e) { return e.second == static_cast<int>(i); });
        if (sets[i]) sets[i]->active = on;
    }
}

void FlxActionManager::update(double) {
    // Only one manager counts: the first one that gets updated claims the role.
    if (!owner) owner = this;
    if (owner != this) return;
    // Action callbacks may add or remove sets, which would invalidate iteration over the list
    // itself; the active flag is still read live.
    auto snapshot = sets;
    for (auto& set : snapshot)
        if (set && set->active) set->update();
}

void FlxActionManager::onStateSwitch() {
    switch (resetOnStateSwitch) {
    case ResetPolicy::NONE:
        break;
    case ResetPolicy::DEFAULT_SET_ONLY:
        if (auto set = getSet(getSetIndex(DEFAULT_SET_NAME))) removeSet(set, true);
        break;
    case ResetPolicy::ALL_SETS:
        while (!sets.empty()) removeSet(sets.back(), true);
        break;
    }
}

void FlxActionManager::destroy() {
    while (!sets.empty()) removeSet(sets.back(), true);
    activeSets.clear();
}
