#pragma once
// The editor menu. Not built yet: a stand-in screen that names itself and goes back to the main menu.

#include "menus/StandInState.h"

class MasterEditorMenu : public StandInState {
public:
    MasterEditorMenu() : StandInState("MasterEditorMenu") {}
};
