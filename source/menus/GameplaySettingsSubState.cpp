/*
 * Fills the Gameplay options page in its constructor: titles first, then one row per preference,
 * then buildPage. Checkbox rows need only a default, while number rows also get their speed,
 * bounds and step from setSteps. The millisecond rows share one table and one loop, so they cannot
 * drift apart in format or step.
 */
#include "menus/GameplaySettingsSubState.h"

GameplaySettingsSubState::GameplaySettingsSubState() {
    title = "Gameplay Settings";
    rpcTitle = "Gameplay Settings Menu";
    addRow("Controller Mode",
           "Check this if you want to play with\na controller instead of using your Keyboard.",
           "controllerMode", "bool", false);
    addRow("Downscroll", "If checked, notes go Down instead of Up, simple enough.", "downScroll", "bool",
           false);
    addRow("Middlescroll", "If checked, your notes get centered.", "middleScroll", "bool", false);
    addRow("Ghost Tapping",
           "If checked, you won't get misses from pressing keys\nwhile there are no notes able to be hit.",
           "ghostTapping", "bool", true);
    addRow("Disable Reset Button", "If checked, pressing Reset won't do anything.", "noReset", "bool", false);
    // The volume is a fraction: ten steps of 0.1 lead from silent at 0 to full at 1.
    setSteps(*addRow("Hitsound Volume", "Funny notes does \"Tick!\" when you hit them.\"", "hitsoundVolume",
                     "percent", 0),
             1.6, 0, 1, 0.1, 1);

    // The timing rows, in milliseconds.
    struct Window {
        const char* name;
        const char* description;
        const char* variable;
        int defaultValue;
        double scrollSpeed, min, max;
    };
    // The three hit windows default to their upper bound (45, 90 and 135), so the player can only
    // narrow them from there; the rating offset starts at 0 and moves 30 either way.
    const Window windows[] = {
        {"Rating Offset",
         "Changes how late/early you have to hit for a \"Sick!\"\nHigher values mean you have to hit later.",
         "ratingOffset", 0, 20, -30, 30},
        {"Sick! Hit Window", "Changes the amount of time you have\nfor hitting a \"Sick!\" in milliseconds.",
         "sickWindow", 45, 15, 15, 45},
        {"Good Hit Window", "Changes the amount of time you have\nfor hitting a \"Good\" in milliseconds.",
         "goodWindow", 90, 30, 15, 90},
        {"Bad Hit Window", "Changes the amount of time you have\nfor hitting a \"Bad\" in milliseconds.",
         "badWindow", 135, 60, 15, 135},
    };
    for (const Window& w : windows) {
        auto row = addRow(w.name, w.description, w.variable, "int", w.defaultValue);
        row->displayFormat = "%vms";
        setSteps(*row, w.scrollSpeed, w.min, w.max, 1);
    }
    setSteps(*addRow("Safe Frames", "Changes how many frames you have for\nhitting a note earlier or late.",
                     "safeFrames", "float", 10),
             5, 2, 10, 0.1);
    // Runs after the last row has been added; put new rows above it.
    buildPage();
}
