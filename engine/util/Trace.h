#pragma once
// Diagnostics: one line per message on standard output, prefixed "File.cpp:LINE: ".
// Several arguments are joined with ", ". Tests can capture the lines through a sink.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace trace_detail {

void emit(const char* file, int line, const std::string& message);

template <typename T>
void append(std::ostringstream& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        out << (value ? "true" : "false");
    else
        out << value;
}

template <typename... Args>
std::string join(const Args&... args) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : ", "), append(out, args), first = false), ...);
    return out.str();
}

} // namespace trace_detail

namespace Trace {
// Replaces the standard-output sink; an empty function restores it. Receives the full prefixed line.
void setSink(std::function<void(const std::string&)> sink);
// Formats the prefix exactly as printed: basename of the file, ":", line, ": ".
std::string prefix(const char* file, int line);
} // namespace Trace

#define trace(...) ::trace_detail::emit(__FILE__, __LINE__, ::trace_detail::join(__VA_ARGS__))
