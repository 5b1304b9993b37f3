#pragma once
// Collects the trace lines written while it lives, and puts the standard-output sink back after.

#include "util/Trace.h"

#include <string>
#include <vector>

struct TraceCapture {
    TraceCapture() {
        Trace::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { Trace::setSink({}); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    bool saw(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
};
