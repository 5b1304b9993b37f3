// Plays a chart headless and prints how it went: for trying songs, making screenshots of a song
// being played, and recording the figures the replay tests check. Run with --help for the options
// and the input-script format.
#include "content/Paths.h"
#include "headless/ReplayRunner.h"

#include "platform/MemoryTuning.h"
#include "util/Trace.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Printed unchanged by --help, so the option names, defaults and exit statuses in it have to be
// kept in step with main and ReplayRunner::Options by hand.
const char* USAGE = R"(usage: replay --song <name> [options]

Plays the chart of <name> at a difficulty headless (no window, no sound card) on a manual clock,
60 frames a second, then prints the judgement counters, score, misses, health, deaths and whether
the song reached its end.

  --song <name>           song folder under data/ (as free play names it: "Tamblewick Battle" or tamblewick-battle)
  --difficulty <d>        easy, normal, hard or 0, 1, 2 (default normal)
  --botplay               the bot plays the player's side
  --story                 plays the song's story week from this song on, with its cutscenes, as the
                          story menu starts it, and runs on through the closing dialogue
  --input <file>          recorded key input (format below)
  --screenshot <ms>:<png> writes the frame drawn at <ms> of the run clock; may be repeated
                          (draws through offscreen GL)
  --root <folder>         content root holding assets/ and mods/ (default: working folder)
  --max-seconds <s>       stop after this much run time (default 600)
  --timeline <file>       writes "frame run-ms song-ms" for every frame of the play screen (for
                          writing input scripts against the chart's note times)
  --quiet                 no trace lines, only the figures
  --help                  this text

Input scripts: one event a line, "#" starts a comment.
  <ms> down <KEY>         the key goes down
  <ms> up <KEY>           the key comes up
  <ms> press <KEY>        down, and up again one frame later
<ms> counts from the moment the play screen opens; an event is applied before the first frame that
starts at or after it. <KEY> is an engine key name: LEFT DOWN UP RIGHT (the note keys by default),
A S W D, ENTER (pause, retry), ESCAPE, SPACE, ...
Example: a press of the left note key at 2.5 s and a pause from 10 s to 12 s:
  2500 press LEFT
  10000 press ENTER
  12000 press ENTER

Exit status: 0 when the song was played to its end, 3 when it stopped before, 2 on bad options or
content that cannot be played.
)";

// Matches exact lower-case names or digits; -1 means unknown and makes main stop with status 2.
int difficultyIndex(const std::string& text) {
    if (text == "easy" || text == "0") return 0;
    if (text == "normal" || text == "1") return 1;
    if (text == "hard" || text == "2") return 2;
    return -1;
}

} // namespace

// Arguments are handled in order and the first bad one ends the program before anything is played.
// A repeated option replaces its earlier value, except --screenshot, which adds another picture.
int main(int argc, char** argv) {
    // The game's allocator settings, so that the run's memory and speed are the game's.
    MemoryTuning::keepFreedMemory();
    ReplayRunner::Options options;
    bool quiet = false;
    // Shared because std::function needs a callable it can copy and a stream cannot be copied; the
    // copy held in the options keeps the file open during the run.
    std::shared_ptr<std::ofstream> timeline;
    auto bad = [](const std::string& why) {
        std::cerr << "replay: " << why << "\n(see --help)\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on, so the loop does not read the value as an option. Whatever follows is taken,
        // even if it starts with dashes; null means the arguments ran out.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg == "--botplay") {
            options.botplay = true;
        } else if (arg == "--story") {
            options.story = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--song" || arg == "--difficulty" || arg == "--input" || arg == "--screenshot" ||
                   arg == "--root" || arg == "--max-seconds" || arg == "--timeline") {
            // A new option that takes a value needs its name in the condition above and its own
            // branch below, or it falls into the last branch and is read as a number of seconds.
            const char* v = value();
            if (!v) return bad(arg + " needs a value");
            const std::string text = v;
            if (arg == "--song") {
                options.song = text;
            } else if (arg == "--difficulty") {
                options.difficulty = difficultyIndex(text);
                if (options.difficulty < 0) return bad("unknown difficulty \"" + text + "\"");
            } else if (arg == "--input") {
                // Loaded at once, so a bad script is reported before any song is requested.
                options.input = ReplayScript::load(text);
                if (!options.input.ok()) return bad(options.input.error);
            } else if (arg == "--screenshot") {
                // Splits at the first colon, so later ones stay in the path: 1500:C:/a.png gives
                // 1500 and C:/a.png.
                const size_t colon = text.find(':');
                char* end = nullptr;
                const double ms = colon == std::string::npos ? -1 : std::strtod(text.c_str(), &end);
                // The number has to stop exactly at the colon, so 15x0:a.png is refused. The
                // missing colon is tested first because end is still null then. Writing the range
                // test as a negation also refuses NaN.
                if (colon == std::string::npos || end != text.c_str() + colon || !(ms >= 0) ||
                    colon + 1 >= text.size())
                    return bad("--screenshot wants <ms>:<file.png>, got \"" + text + "\"");
                options.screenshots.push_back({ms, text.substr(colon + 1)});
            } else if (arg == "--timeline") {
                // Opening it here empties an existing file, even if a later argument turns out
                // bad.
                timeline = std::make_shared<std::ofstream>(text);
                if (!*timeline) return bad("cannot write " + text);
                options.timeline = [timeline](const std::string& line) { *timeline << line << "\n"; };
            } else if (arg == "--root") {
                // Takes effect immediately instead of being gathered in options; the song is
                // looked up later, inside run.
                Paths::setRoot(text);
            } else {
                char* end = nullptr;
                options.maxSeconds = std::strtod(text.c_str(), &end);
                // Trailing text such as 60s is refused, and so are zero, NaN and an empty value,
                // which parses as 0.
                if (*end != '\0' || !(options.maxSeconds > 0))
                    return bad("bad --max-seconds \"" + text + "\"");
            }
        } else {
            return bad("unknown option \"" + arg + "\"");
        }
    }
    // Checked after the loop, so --song may stand anywhere among the arguments.
    if (options.song.empty()) return bad("--song is required");
    // An empty sink swallows the trace lines; errors from bad go to the error stream and still
    // appear.
    if (quiet) Trace::setSink([](const std::string&) {});
    ReplayRunner::Result result = ReplayRunner::run(options);
    Trace::setSink(nullptr);
    // After an error the summary is a single error line, so the reason appears on standard output.
    std::cout << result.summary();
    if (!result.error.empty()) return 2;
    // A song still running when the time limit is reached gives 3; the default 600 s allows 36000
    // frames. With --story, 0 means the last song of the week ended, because a following song
    // opens another play screen and the run continues.
    return result.songEnded ? 0 : 3;
}
