#pragma once
// Writes the generated files under one output root. A file whose bytes are already on disk is left
// alone, so an unchanged pack keeps its modification times and a second run costs only the drawing.

#include "util/Dynamic.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class ContentWriter {
public:
    explicit ContentWriter(std::string root);

    // `relative` is a path under the root with "/" separators.
    // `always` rewrites even identical bytes (the stamp, whose time the staleness check reads).
    void write(const std::string& relative, std::string_view bytes, bool always = false);
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes);
    // Pretty JSON (tab indentation) with a final newline.
    void writeJson(const std::string& relative, const Dynamic& value);
    void makeFolder(const std::string& relative);
    // Copies a file from outside the pack (fonts, licences); false (and reported) when it is missing.
    bool copyFrom(const std::string& source, const std::string& relative);

    const std::string& root() const { return outRoot; }
    int filesWritten() const { return written; }
    int filesUnchanged() const { return unchanged; }
    const std::vector<std::string>& errors() const { return problems; }

private:
    std::string outRoot;
    std::mutex lock;
    int written = 0;
    int unchanged = 0;
    std::vector<std::string> problems;
};
