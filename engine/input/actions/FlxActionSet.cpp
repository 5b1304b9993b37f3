#include "input/actions/FlxActionSet.h"

#include <algorithm>

FlxActionSet::FlxActionSet(std::string name, std::vector<Ref<FlxActionDigital>> digital)
    : name(std::move(name)) {
    for (auto& action : digital) add(action);
}

void FlxActionSet::update() {
    if (!active) return;
    for (auto& action : digitalActions)
        if (action) action->check();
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
    for (auto& action : digitalActions)
        if (action) action->destroy();
    digitalActions.clear();
    active = false;
}
