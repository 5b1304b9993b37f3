#pragma once
// Small helpers shared by many screens: difficulty names and chart suffixes, text files as trimmed
// lines, clamping, number lists, the dominant colour of a sprite, sound preloading, opening a page.

#include "core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FlxSprite;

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
    // The place in `difficulties` a menu opens on: that of `lastName` when listed; else, when the
    // default difficulty is listed, its place in the default list; else the first.
    static int difficultyToOpen(const std::string& lastName);
    // Lines of the file (under the content root), each trimmed; none when the file is missing.
    static std::vector<std::string> coolTextFile(const std::string& path);
    static std::vector<std::string> listFromString(const std::string& text);
    static double boundTo(double value, double min, double max);
    static std::vector<int> numberArray(int max, int min = 0);
    // The most frequent non-zero pixel value of the sprite's frame-size region, opaque black never
    // counted; ties go to the colour met last; opaque black when nothing counts.
    static uint32_t dominantColor(const Ref<FlxSprite>& sprite);
    static void precacheSound(const std::string& sound,
                              const std::optional<std::string>& library = std::nullopt);
    static void precacheMusic(const std::string& sound,
                              const std::optional<std::string>& library = std::nullopt);
    // Loads the sound asset into the sound cache when the id names one (library prefix allowed).
    static void precacheSoundFile(const std::string& file);
    // Opens the address in the system browser.
    static void browserLoad(const std::string& site);
};
