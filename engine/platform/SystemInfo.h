#pragma once
// Process facts the game shows or needs: memory in use, the command line, and the application exit
// event (handlers run once when the program ends its loop).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SystemInfo {
public:
    // Heap bytes in use by the program (allocator figures), the memory counter's number.
    static std::int64_t memoryInUse();
    // Resident set size in bytes (/proc/self/statm), 0 when unknown.
    static std::int64_t residentBytes();

    // Stored once by main; args() excludes the program name.
    static void setCommandLine(int argc, const char* const* argv);
    static const std::vector<std::string>& args();
    static const std::string& programName();

    static int addExitHandler(std::function<void(int exitCode)> handler);
    static void removeExitHandler(int id);
    // Runs the handlers in the order added; only the first call does anything.
    static void dispatchExit(int exitCode);
};
