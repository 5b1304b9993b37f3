#pragma once
// A named group of actions updated together while active. Games derive their control sets from it.

#include "core/Ref.h"
#include "input/actions/FlxActionDigital.h"

#include <string>
#include <vector>

class FlxActionSet {
public:
    explicit FlxActionSet(std::string name = "", std::vector<Ref<FlxActionDigital>> digitalActions = {});
    virtual ~FlxActionSet() = default;

    std::string name;
    std::vector<Ref<FlxActionDigital>> digitalActions;
    bool active = true;

    // Checks every action while active.
    virtual void update();
    // False when the action is already in the set (or null).
    bool add(const Ref<FlxActionDigital>& action);
    bool remove(const Ref<FlxActionDigital>& action, bool destroy = true);
    virtual void destroy();
};
