/*
 * Turns generated content into files, with the vector, JSON and copying calls handing their bytes
 * to the string_view write, which compares them with the disk before it truncates anything.
 * Failures are gathered in a list and the run goes on. The mutex covers the counters and that list
 * but not the file work, so threads can write in parallel as long as they use different paths.
 */
#include "ContentWriter.h"

#include "util/Json.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

ContentWriter::ContentWriter(std::string root) : outRoot(std::move(root)) {}

void ContentWriter::write(const std::string& relative, std::string_view bytes, bool always) {
    fs::path full = fs::path(outRoot) / relative;
    // The error is not examined here, since a folder that could not be made shows up as a failed
    // open below.
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    if (!always) {
        std::ifstream in(full, std::ios::binary);
        if (in) {
            std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) {
                std::lock_guard guard(lock);
                ++unchanged;
                return;
            }
        }
    }
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    std::lock_guard guard(lock);
    // A failed open also leaves the stream in a failed state, so this test covers it too.
    if (!out) {
        problems.push_back("cannot write " + full.string());
        return;
    }
    ++written;
}

void ContentWriter::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ContentWriter::writeJson(const std::string& relative, const Dynamic& value) {
    write(relative, Json::stringify(value, true) + "\n");
}

void ContentWriter::makeFolder(const std::string& relative) {
    std::error_code ec;
    fs::create_directories(fs::path(outRoot) / relative, ec);
    if (ec) {
        std::lock_guard guard(lock);
        problems.push_back("cannot make folder " + relative + ": " + ec.message());
    }
}

bool ContentWriter::copyFrom(const std::string& source, const std::string& relative) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::lock_guard guard(lock);
        problems.push_back("missing " + source);
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write(relative, bytes);
    return true;
}
