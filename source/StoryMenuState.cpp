#include "StoryMenuState.h"

bool StoryMenuState::notransition = false;
