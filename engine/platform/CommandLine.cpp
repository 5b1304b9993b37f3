/*
 * Keeps the arguments in one function-local list, which set() replaces and args() and has() read.
 */
#include "platform/CommandLine.h"

#include <algorithm>

namespace {
std::vector<std::string>& stored() {
    static std::vector<std::string> list;
    return list;
}
} // namespace

void CommandLine::set(int argc, char** argv) {
    auto& list = stored();
    list.clear();
    // Index 0, by convention the program name, is left out.
    for (int i = 1; i < argc; ++i)
        if (argv[i]) list.emplace_back(argv[i]);
}

const std::vector<std::string>& CommandLine::args() {
    return stored();
}

bool CommandLine::has(const std::string& flag) {
    const auto& list = stored();
    return std::find(list.begin(), list.end(), flag) != list.end();
}
