#pragma once
// Small helpers shared by many screens: difficulty names and chart suffixes, text files as trimmed
// lines, clamping, number lists, the dominant colour of a sprite, sound preloading, opening a page.

#include <optional>
#include <string>
#include <vector>

class CoolUtil {
public:
    static std::vector<std::string> defaultDifficulties;
    static std::string defaultDifficulty;
    // Difficulties of the week or song being played, indexed by PlayState.storyDifficulty.
    static std::vector<std::string> difficulties;

    // "" for the default difficulty, else "-" + the name, formatted as a song path. An index outside
    // the list counts as a missing name and gives "-null", as a chart name that finds no file.
    static std::string getDifficultyFilePath(std::optional<int> index = std::nullopt);
    static std::string difficultyString();
    // Lines of the file (under the content root), each trimmed; none when the file is missing.
    static std::vector<std::string> coolTextFile(const std::string& path);
    static std::vector<std::string> listFromString(const std::string& text);
    static double boundTo(double value, double min, double max);
    static std::vector<int> numberArray(int max, int min = 0);
    // Opens the address in the system browser.
    static void browserLoad(const std::string& site);
};
