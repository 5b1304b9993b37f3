#pragma once
// Runs the demo-content generator (built beside the test executable) into temporary folders, once
// per test process, and hands the folders to the tests.

#include <string>

class DemoPack {
public:
    // The generated pack's root, or "" when the generator could not be run (the reason in error()).
    static const std::string& root();
    // A second, independent run (for the determinism check).
    static const std::string& secondRoot();
    static const std::string& error();

    // Runs the generator without a shell; returns its exit status (-1 when it could not start).
    static int run(const std::string& outputRoot);
};
