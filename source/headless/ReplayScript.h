#pragma once
// Recorded input for a headless run: key downs and ups at times of the run clock. The replay tool
// and the replay tests read scripts through this one reader.
//
// One event a line:
//   <ms> down <KEY>     the key goes down
//   <ms> up <KEY>       the key comes up
//   <ms> press <KEY>    down, and up again one frame later
// <ms> counts from the moment the play screen opens (frame n starts at n * 1000 / 60 ms); an event
// is applied before the first frame that starts at or after its time, events of one frame in the
// order of the script. <KEY> is an engine key name, any letter case (LEFT, A, ENTER, SPACE, ...).
// "#" starts a comment; blank lines are skipped.
//
//   auto script = ReplayScript::parse("1000 down LEFT\n1100 up LEFT\n");
//   if (!script.ok()) std::cerr << script.error << "\n";

#include <string>
#include <string_view>
#include <vector>

struct ReplayScript {
    struct Event {
        double timeMs = 0;
        bool down = true;
        int keyCode = 0;
    };

    // A day of input is far past any song; larger times are a broken file.
    static constexpr double MAX_TIME_MS = 24.0 * 3600 * 1000;

    // In time order; events of equal time keep the script's order.
    std::vector<Event> events;
    // Empty when the whole script was read, else the first problem ("line 3: unknown key \"FOO\"").
    std::string error;
    bool ok() const { return error.empty(); }

    static ReplayScript parse(std::string_view text);
    static ReplayScript load(const std::string& path);

    // The frame before which an event at `timeMs` is applied.
    static long long frameOf(double timeMs);
};
