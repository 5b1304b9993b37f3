#pragma once
// The main menu. Only its statics live here so far; the menu fills in the class.

#include <string>

class MainMenuState {
public:
    // The engine version text shown by the presence.
    static std::string brindleEngineVersion;
};
