#pragma once
// The options menu. Not built yet: a stand-in screen that names itself and goes back to the main menu.

#include "menus/StandInState.h"

class OptionsState : public StandInState {
public:
    OptionsState() : StandInState("OptionsState") {}
};
