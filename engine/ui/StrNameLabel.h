#pragma once
// One entry of a list widget: an id (`name`) and the text shown for it (`label`).

#include <string>

struct StrNameLabel {
    std::string name;
    std::string label;
};
