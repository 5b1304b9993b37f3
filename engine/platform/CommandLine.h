#pragma once
// The process's command-line arguments, stored once at start for the game to read.

#include <string>
#include <vector>

namespace CommandLine {
void set(int argc, char** argv);
const std::vector<std::string>& args();
// Whether an argument equal to flag was given.
bool has(const std::string& flag);
} // namespace CommandLine
