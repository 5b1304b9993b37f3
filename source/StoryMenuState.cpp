/*
 * Defines the menu's transition switch and registers it for access by name.
 */
#include "StoryMenuState.h"
#include "util/Reflection.h"

bool StoryMenuState::notransition = false;

REFLECT_STATICS(StoryMenuStateStatics, "StoryMenuState") {
    s.field("notransition", &StoryMenuState::notransition);
}
