/*
 * Judges whether a name may serve as a path below a content folder. isSafe and check look at the
 * text alone, while staysInside asks the file system where the path ends up. A set shared by the
 * whole program remembers the refused names already traced.
 */
#include "content/NameChecker.h"

#include "util/Trace.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace {
std::set<std::string, std::less<>>& tracedNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}
} // namespace

bool NameChecker::isSafe(std::string_view name) {
    if (name.empty()) return true;
    if (name.front() == '/') return false;
    for (char c : name) {
        if (c == '\0' || c == '\\' || c == ':') return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        // Only a component that is exactly ".." is refused: "a/../b" fails, "a..b" passes.
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool NameChecker::check(std::string_view name, std::string_view what) {
    if (isSafe(name)) return true;
    auto& traced = tracedNames();
    if (traced.find(name) == traced.end()) {
        traced.emplace(name);
        std::string shown;
        for (char c : name) shown += (c == '\0') ? '?' : c;
        trace("Refused " + std::string(what) + " \"" + shown + "\": not a plain relative name");
    }
    return false;
}

bool NameChecker::staysInside(const std::string& root, std::string_view relative) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root.empty() ? fs::current_path(ec) : fs::path(root), ec);
    if (ec) return false;
    fs::path full = fs::weakly_canonical(base / fs::path(relative), ec);
    if (ec) return false;
    auto b = base.begin(), f = full.begin();
    // Comparing whole components keeps similar names apart: "/game2/x" shares the text "/game"
    // with the root "/game" but differs in its first folder.
    for (; b != base.end(); ++b, ++f) {
        if (f == full.end() || *b != *f) return false;
    }
    return true;
}

void NameChecker::resetTraced() {
    tracedNames().clear();
}
