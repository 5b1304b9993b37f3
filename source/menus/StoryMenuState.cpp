#include "menus/StoryMenuState.h"
#include "util/Reflection.h"

bool StoryMenuState::notransition = false;
std::map<std::string, bool> StoryMenuState::weekCompleted;

REFLECT_STATICS(StoryMenuStateStatics, "StoryMenuState") {
    s.field("notransition", &StoryMenuState::notransition);
}
