#include "menus/MainMenuState.h"

#include "app/Settings.h"
#include "util/Reflection.h"

// The author handle is a build setting (AUTHOR_HANDLE), empty by default.
std::string MainMenuState::brindleEngineVersion =
    "v 0.65 - Modified Brindle Engine by " + Settings::get("AUTHOR_HANDLE");

REFLECT_STATICS(MainMenuStateStatics, "MainMenuState") {
    s.field("brindleEngineVersion", &MainMenuState::brindleEngineVersion);
}
