#pragma once
// A short notice over whatever screen shows first: a save store could not be read and its file was
// set aside. It lives in the window overlay, so the switch to the first-run warning does not take it
// away, and goes by itself after a few seconds.

#include "core/Ref.h"

#include <string>
#include <vector>

class FlxText;

class SaveNotice {
public:
    static constexpr double SHOW_SECONDS = 10;

    // Shows the problems (one line each) and traces them; nothing when all are empty.
    static void show(const std::vector<std::string>& problems);
    // The notice on screen, or null.
    static Ref<FlxText> current();
    // Takes it down at once.
    static void hide();
};
