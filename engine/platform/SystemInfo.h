#pragma once
// Process facts the game shows or needs: memory in use and the application exit event (handlers run
// once when the program ends its loop). The command line lives in platform/CommandLine.h.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SystemInfo {
public:
    // Heap bytes in use by the program (allocator figures; the resident size when the allocator keeps
    // none), the memory counter's number.
    static std::int64_t memoryInUse();
    // Resident set size in bytes (/proc/self/statm), 0 when unknown.
    static std::int64_t residentBytes();
    // This process's id (what other programs know it by).
    static int processId();

    static int addExitHandler(std::function<void(int exitCode)> handler);
    static void removeExitHandler(int id);
    // Runs the handlers in the order added; only the first call does anything.
    static void dispatchExit(int exitCode);
    // Lets dispatchExit run again; for test processes, which pass through many exits.
    static void rearmExit();
};
