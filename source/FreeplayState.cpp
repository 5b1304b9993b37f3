#include "FreeplayState.h"

int FreeplayState::bfType = 0;
