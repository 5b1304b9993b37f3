#pragma once
// The story menu. Only its statics live here so far; the menu fills in the class.

#include <map>
#include <string>

class StoryMenuState {
public:
    // When true, every fade wipe built from then on draws nothing.
    static bool notransition;
    // Weeks finished outside practice and botplay, by week file name; saved as "weekCompleted".
    static std::map<std::string, bool> weekCompleted;
};
