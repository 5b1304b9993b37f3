#pragma once
// The credits list. Not built yet: a stand-in screen that names itself and goes back to the main menu.

#include "menus/StandInState.h"

class CreditsState : public StandInState {
public:
    CreditsState() : StandInState("CreditsState") {}
};
