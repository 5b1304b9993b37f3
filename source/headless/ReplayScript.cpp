/*
 * Turns replay text into a time-sorted list of key events and maps event times to frame numbers.
 * load reads a file whole and passes it to parse, which cuts it into lines, splits each into words
 * and either appends events or gives up at the first bad line. The result owns its data, so the
 * text may go away after the call.
 */
#include "headless/ReplayScript.h"

#include "headless/HeadlessSession.h"

#include "input/FlxKey.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The views point into the caller's line. A carriage return counts as space, so Windows line ends
// drop out here; the casts matter because isspace is undefined for negative char values.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t from = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > from) words.push_back(line.substr(from, i - from));
    }
    return words;
}

} // namespace

ReplayScript ReplayScript::parse(std::string_view text) {
    ReplayScript script;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words = split(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& why) {
            // A failed script carries no events, so a half-read recording cannot be played by
            // mistake.
            script.events.clear();
            script.error = "line " + std::to_string(lineNumber) + ": " + why;
            return script;
        };
        if (words.size() != 3) return fail("expected \"<ms> down|up|press <KEY>\"");
        double time = 0;
        auto [next, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), time);
        // from_chars stops at the first character it cannot use and accepts "inf" and "nan", so
        // "12ms" is caught by the end check and "inf" by isfinite.
        if (ec != std::errc() || next != words[0].data() + words[0].size() || !std::isfinite(time) ||
            time < 0 || time > MAX_TIME_MS)
            return fail("\"" + std::string(words[0]) + "\" is not a time in ms");
        const int key = FlxKey::fromString(words[2]);
        if (key == FlxKey::NONE) return fail("unknown key \"" + std::string(words[2]) + "\"");
        if (words[1] == "down") {
            script.events.push_back({time, true, key});
        } else if (words[1] == "up") {
            script.events.push_back({time, false, key});
        } else if (words[1] == "press") {
            script.events.push_back({time, true, key});
            // The release can lie after later lines: "100 press A" then "105 down B" gives the up
            // at about 116.7, which the sort below moves behind 105.
            script.events.push_back({time + HeadlessSession::FRAME_MS, false, key});
        } else {
            return fail("unknown action \"" + std::string(words[1]) + "\" (down, up or press)");
        }
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.timeMs < b.timeMs; });
    return script;
}

ReplayScript ReplayScript::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail state on text, not on in, so it passes as an empty script.
    if (!in || in.bad()) {
        ReplayScript script;
        script.error = "cannot read " + path;
        return script;
    }
    ReplayScript script = parse(text.str());
    if (!script.ok()) script.error = path + ": " + script.error;
    return script;
}

long long ReplayScript::frameOf(double timeMs) {
    // Rounds up, so 100 ms is frame 6 and 101 ms is frame 7. The small subtraction keeps a time on
    // a frame start from slipping to the next frame through rounding error in the division.
    return static_cast<long long>(std::ceil(timeMs / HeadlessSession::FRAME_MS - 1e-9));
}
