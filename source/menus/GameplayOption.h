#pragma once
// A row of the gameplay modifiers overlay: an Option whose value is the entry of the modifier map
// named by `variable` instead of a preference field.

#include "menus/Option.h"

class GameplayOption : public Option {
public:
    GameplayOption(const std::string& name, const std::string& variable, const std::string& type = "bool",
                   const Dynamic& defaultValue = Dynamic(), const std::vector<std::string>& options = {});
};
