#pragma once
// The editors' word on a file that could not be saved or was refused: a trace line, and the message
// for a few seconds at the bottom of the window, over every camera (in the window overlay), taking
// no input. A new notice replaces the one showing.

#include <string>

class FileNotice {
public:
    static constexpr double SECONDS = 4;

    static void show(const std::string& message);
    // The message showing now, or empty.
    static std::string showing();
    static void clear();
};
