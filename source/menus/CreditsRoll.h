#pragma once
// The credits roll shown after the last story song. Not built yet: a stand-in screen that names itself and
// goes back to the main menu.

#include "menus/StandInState.h"

class CreditsRoll : public StandInState {
public:
    CreditsRoll() : StandInState("CreditsRoll") {}
};
