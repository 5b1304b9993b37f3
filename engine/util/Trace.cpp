/*
 * Turns each message into one prefixed line and, under a single mutex, passes it to the installed
 * sink or else to standard output.
 */
#include "util/Trace.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex sinkMutex;
// Constructed on first use, so tracing from another file's static initialiser still finds a valid
// sink.
std::function<void(const std::string&)>& sinkRef() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
} // namespace

namespace Trace {

void setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(sinkMutex);
    sinkRef() = std::move(sink);
}

std::string prefix(const char* file, int line) {
    std::string_view path(file);
    auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    return std::string(path) + ":" + std::to_string(line) + ": ";
}

} // namespace Trace

namespace trace_detail {

void emit(const char* file, int line, const std::string& message) {
    std::string text = Trace::prefix(file, line) + message;
    std::lock_guard lock(sinkMutex);
    if (auto& sink = sinkRef()) {
        // Runs with the mutex held, so a sink must not trace or call setSink itself.
        sink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace trace_detail
