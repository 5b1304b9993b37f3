/*
 * Defines the outfit choice and registers it for access by name.
 */
#include "FreeplayState.h"
#include "util/Reflection.h"

int FreeplayState::bfType = 0;

REFLECT_STATICS(FreeplayStateStatics, "FreeplayState") {
    s.field("bfType", &FreeplayState::bfType);
}
