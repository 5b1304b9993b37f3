#pragma once
// A named group of actions updated together while active. Games derive their control sets from it.

#include "core/Ref.h"
#include "input/actions/FlxActionAnalog.h"
#include "input/actions/FlxActionDigital.h"

#include <string>
#include <vector>

class FlxActionSet {
public:
    explicit FlxActionSet(std::string name = "", std::vector<Ref<FlxActionDigital>> digitalActions = {},
                          std::vector<Ref<FlxActionAnalog>> analogActions = {});
    virtual ~FlxActionSet() = default;

    std::string name;
    std::vector<Ref<FlxActionDigital>> digitalActions;
    std::vector<Ref<FlxActionAnalog>> analogActions;
    bool active = true;

    // Checks every action while active.
    virtual void update();
    // False when the action is already in the set (or null).
    bool add(const Ref<FlxActionDigital>& action);
    bool remove(const Ref<FlxActionDigital>& action, bool destroy = true);
    bool add(const Ref<FlxActionAnalog>& action);
    bool remove(const Ref<FlxActionAnalog>& action, bool destroy = true);
    virtual void destroy();
};
