#pragma once
// Starting other programs without a shell: the argument vector goes to the program as it is, so no
// text from content can become a command.

#include <cstddef>
#include <string>
#include <vector>

class Process {
public:
    struct Result {
        bool started = false;
        // Exit status, or -1 when it did not start or was killed by a signal.
        int exitCode = -1;
        std::string output;
    };

    // Starts argv[0] (looked up in PATH when it holds no '/') and returns at once; the child is reaped in
    // the background. Empty `workingDir` = ours. Returns the process id, or -1.
    static int start(const std::vector<std::string>& argv, const std::string& workingDir = "");
    // Starts, waits, and returns its standard output (at most `maxOutput` bytes kept).
    static Result run(const std::vector<std::string>& argv, std::size_t maxOutput = 1u << 20);
    // The full path of an executable found in PATH, or empty.
    static std::string findInPath(const std::string& name);
    // This program's own executable.
    static std::string selfExecutable();
};
