#pragma once
// The short text the key-binding page shows for an engine key code.

#include <string>

class InputFormatter {
public:
    static std::string getKeyName(int key);
};
