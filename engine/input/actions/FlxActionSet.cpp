/*
 * Groups digital and analog actions so that one update() call evaluates them all, digital ones
 * first. The actions' own check() does the work and runs their callbacks; the results stay in the
 * actions.
 */
#include "input/actions/FlxActionSet.h"

#include <algorithm>

FlxActionSet::FlxActionSet(std::string name, std::vector<Ref<FlxActionDigital>> digital,
                           std::vector<Ref<FlxActionAnalog>> analog)
    : name(std::move(name)) {
    // Goes through add(), so nulls and duplicates in the given lists are dropped.
    for (auto& action : digital) add(action);
    for (auto& action : analog) add(action);
}

void FlxActionSet::update() {
    // Guards direct callers too; the manager already tests the flag before calling.
    if (!active) return;
    for (auto& action : digitalActions)
        if (action) action->check();
    for (auto& action : analogActions)
        if (action) action->check();
}

bool FlxActionSet::add(const Ref<FlxActionAnalog>& action) {
    if (!action) return false;
    if (std::find(analogActions.begin(), analogActions.end(), action) != analogActions.end()) return false;
    analogActions.push_back(action);
    return true;
}

bool FlxActionSet::remove(const Ref<FlxActionAnalog>& action, bool destroy) {
    auto it = std::find(analogActions.begin(), analogActions.end(), action);
    if (it == analogActions.end()) return false;
    // Must come before the erase, which invalidates the iterator.
    if (destroy && *it) (*it)->destroy();
    analogActions.erase(it);
    return true;
}

bool FlxActionSet::add(const Ref<FlxActionDigital>& action) {
    if (!action) return false;
    if (std::find(digitalActions.begin(), digitalActions.end(), action) != digitalActions.end()) return false;
    digitalActions.push_back(action);
    return true;
}

bool FlxActionSet::remove(const Ref<FlxActionDigital>& action, bool destroy) {
    auto it = std::find(digitalActions.begin(), digitalActions.end(), action);
    if (it == digitalActions.end()) return false;
    if (destroy && *it) (*it)->destroy();
    digitalActions.erase(it);
    return true;
}

void FlxActionSet::destroy() {
    // Destroys the actions themselves, so one that also belongs to another set answers false there
    // from now on.
    for (auto& action : digitalActions)
        if (action) action->destroy();
    digitalActions.clear();
    for (auto& action : analogActions)
        if (action) action->destroy();
    analogActions.clear();
    active = false;
}
