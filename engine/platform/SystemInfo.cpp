/*
 * Reads memory figures from the allocator and from /proc, and keeps the list of exit handlers in
 * one function-local static shared by the add, remove, dispatch and rearm calls.
 */
#include "platform/SystemInfo.h"

#include <fstream>
#include <malloc.h>
#include <unistd.h>
#include <utility>

namespace {
struct State {
    std::vector<std::pair<int, std::function<void(int)>>> exitHandlers;
    int nextId = 1;
    bool exited = false;
};
State& state() {
    static State s;
    return s;
}
} // namespace

std::int64_t SystemInfo::memoryInUse() {
    struct mallinfo2 info = mallinfo2();
    auto heap = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    // An allocator that keeps no such figures (sanitizers, replacements) reports 0: fall back to the
    // resident size.
    return heap > 0 ? heap : residentBytes();
}

int SystemInfo::processId() {
    return static_cast<int>(::getpid());
}

std::int64_t SystemInfo::residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    // The first two fields are total and resident size in pages; 2500 resident pages of 4096 bytes
    // give 10240000.
    if (!(statm >> size >> resident)) return 0;
    return static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

int SystemInfo::addExitHandler(std::function<void(int)> handler) {
    auto& s = state();
    s.exitHandlers.emplace_back(s.nextId, std::move(handler));
    // Ids count up from 1 and are not reused after a removal.
    return s.nextId++;
}

void SystemInfo::removeExitHandler(int id) {
    std::erase_if(state().exitHandlers, [id](const auto& e) { return e.first == id; });
}

void SystemInfo::dispatchExit(int exitCode) {
    auto& s = state();
    if (s.exited) return;
    // Set before the handlers run, so a handler that calls dispatchExit returns at once.
    s.exited = true;
    // Iterating over a copy lets handlers add or remove entries without invalidating the loop.
    auto handlers = s.exitHandlers;
    for (auto& [id, fn] : handlers)
        if (fn) fn(exitCode);
}

void SystemInfo::rearmExit() {
    state().exited = false;
}
