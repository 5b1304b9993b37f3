#pragma once
// The shop. Not built yet: a stand-in screen that names itself and goes back to the main menu.

#include "menus/StandInState.h"

class ShopState : public StandInState {
public:
    ShopState() : StandInState("ShopState") {}
};
