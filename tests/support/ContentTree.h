#pragma once
// A throw-away content folder for one test: files are written under a fresh temporary folder that
// becomes the root of Paths; the folder and the Paths state are restored when the tree goes away.

#include "content/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class ContentTree {
public:
    ContentTree() {
        const char* base = std::getenv("VELMORA_DATA_DIR");
        std::string tmpl =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().c_str()) /
             "content-XXXXXX")
                .string();
        folder = mkdtemp(tmpl.data()) ? tmpl : std::string();
        savedRoot = Paths::root;
        savedMod = Paths::currentModDirectory;
        savedLevel = Paths::currentLevel;
        Paths::root = folder;
        Paths::currentModDirectory = "";
        Paths::currentLevel = "";
    }
    ~ContentTree() {
        Paths::root = savedRoot;
        Paths::currentModDirectory = savedMod;
        Paths::currentLevel = savedLevel;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

    // Writes `text` to the relative path, making its folders.
    void write(const std::string& relative, const std::string& text = "x") {
        std::filesystem::path full = std::filesystem::path(folder) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    void mkdir(const std::string& relative) {
        std::filesystem::create_directories(std::filesystem::path(folder) / relative);
    }

    std::string folder;

private:
    std::string savedRoot, savedMod, savedLevel;
};
