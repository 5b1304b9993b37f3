#include "menus/GameplaySettingsSubState.h"

namespace {
// A millisecond row of the timing windows.
void msRow(Option& row, double scrollSpeed, double min, double max) {
    row.displayFormat = "%vms";
    row.scrollSpeed = scrollSpeed;
    row.minValue = min;
    row.maxValue = max;
}
} // namespace

GameplaySettingsSubState::GameplaySettingsSubState() {
    title = "Gameplay Settings";
    rpcTitle = "Gameplay Settings Menu";
    auto row = [this](const char* name, const char* description, const char* variable, const char* type,
                      const Dynamic& value) {
        return addOption(std::make_shared<Option>(name, description, variable, type, value));
    };
    row("Controller Mode",
        "Check this if you want to play with\na controller instead of using your Keyboard.", "controllerMode",
        "bool", false);
    row("Downscroll", "If checked, notes go Down instead of Up, simple enough.", "downScroll", "bool", false);
    row("Middlescroll", "If checked, your notes get centered.", "middleScroll", "bool", false);
    row("Ghost Tapping",
        "If checked, you won't get misses from pressing keys\nwhile there are no notes able to be hit.",
        "ghostTapping", "bool", true);
    row("Disable Reset Button", "If checked, pressing Reset won't do anything.", "noReset", "bool", false);
    auto hitsound = row("Hitsound Volume", "Funny notes does \"Tick!\" when you hit them.\"",
                        "hitsoundVolume", "percent", 0);
    hitsound->scrollSpeed = 1.6;
    hitsound->minValue = 0;
    hitsound->maxValue = 1;
    hitsound->changeValue = 0.1;
    hitsound->decimals = 1;
    msRow(*row("Rating Offset",
               "Changes how late/early you have to hit for a \"Sick!\"\nHigher values mean you have to hit "
               "later.",
               "ratingOffset", "int", 0),
          20, -30, 30);
    msRow(*row("Sick! Hit Window",
               "Changes the amount of time you have\nfor hitting a \"Sick!\" in milliseconds.", "sickWindow",
               "int", 45),
          15, 15, 45);
    msRow(*row("Good Hit Window",
               "Changes the amount of time you have\nfor hitting a \"Good\" in milliseconds.", "goodWindow",
               "int", 90),
          30, 15, 90);
    msRow(*row("Bad Hit Window",
               "Changes the amount of time you have\nfor hitting a \"Bad\" in milliseconds.", "badWindow",
               "int", 135),
          60, 15, 135);
    auto safe = row("Safe Frames", "Changes how many frames you have for\nhitting a note earlier or late.",
                    "safeFrames", "float", 10);
    safe->scrollSpeed = 5;
    safe->minValue = 2;
    safe->maxValue = 10;
    safe->changeValue = 0.1;
    buildPage();
}
