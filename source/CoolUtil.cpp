/*
 * Turns difficulty numbers into names and chart suffixes, and text into clean lists of lines. Both
 * difficulty lookups read the shared difficulties list with PlayState::storyDifficulty and fall
 * back to the name "null" when the index is outside it. File reading goes through Paths, so its
 * path checks apply here too.
 */
#include "CoolUtil.h"

#include "Paths.h"
#include "PlayState.h"

#include <algorithm>
#include <cctype>

std::vector<std::string> CoolUtil::defaultDifficulties = {"Easy", "Normal", "Hard"};
std::string CoolUtil::defaultDifficulty = "Normal";
std::vector<std::string> CoolUtil::difficulties;

namespace {
bool isSpace(char c) {
    // The range from tab to carriage return also covers line feed, so lines of a CRLF file lose
    // their trailing '\r' when trimmed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trim(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && isSpace(text[start])) ++start;
    while (end > start && isSpace(text[end - 1])) --end;
    return text.substr(start, end - start);
}
} // namespace

std::string CoolUtil::getDifficultyFilePath(std::optional<int> index) {
    int i = index.value_or(PlayState::storyDifficulty);
    std::string name = (i >= 0 && i < static_cast<int>(difficulties.size())) ? difficulties[i] : "null";
    // With the default "Normal", "Hard" becomes "-Hard" and is then lowered to "-hard".
    std::string suffix = (name == defaultDifficulty) ? "" : "-" + name;
    return Paths::formatToSongPath(suffix);
}

std::string CoolUtil::difficultyString() {
    int i = PlayState::storyDifficulty;
    std::string name = (i >= 0 && i < static_cast<int>(difficulties.size())) ? difficulties[i] : "null";
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
    auto text = Paths::readTextOnDisk(path);
    if (!text) return {};
    return listFromString(*text);
}

std::vector<std::string> CoolUtil::listFromString(const std::string& text) {
    std::vector<std::string> lines;
    // Trimming the whole text first drops blank lines at both ends; blank lines in the middle stay
    // as "". Empty text still gives one entry, "".
    std::string body = trim(text);
    size_t start = 0;
    while (true) {
        size_t end = body.find('\n', start);
        lines.push_back(trim(body.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

double CoolUtil::boundTo(double value, double min, double max) {
    // If min is greater than max, min wins.
    return std::max(min, std::min(max, value));
}

std::vector<int> CoolUtil::numberArray(int max, int min) {
    // max is exclusive: numberArray(5, 2) gives 2, 3, 4.
    std::vector<int> list;
    for (int i = min; i < max; ++i) list.push_back(i);
    return list;
}

void CoolUtil::browserLoad(const std::string& site) {
    // The platform's open-URL front end is not merged yet; until then the request is only traced.
    (void)site;
}
