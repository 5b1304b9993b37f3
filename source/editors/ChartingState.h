#pragma once
// The chart editor. Only what other screens read of it is built so far; the screen itself is a
// stand-in that names itself and goes back to the main menu.

#include "menus/StandInState.h"

#include <string>
#include <vector>

class ChartingState : public StandInState {
public:
    ChartingState() : StandInState("ChartingState") {}

    // Side of one grid cell in pixels; editor notes are sized to it.
    static constexpr int GRID_SIZE = 40;
    // The built-in note types; an old chart's Int note type is an index into this list.
    static std::vector<std::string> noteTypeList;
};
