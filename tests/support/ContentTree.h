#pragma once
// A throw-away content folder for one test: files are written under a fresh temporary folder that
// becomes the root of Paths; the folder and the Paths state are restored when the tree goes away.

#include "content/Paths.h"

#include "platform/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ContentTree {
public:
    ContentTree() {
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
    }
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

    // Writes `text` to the relative path, making its folders.
    void write(const std::string& relative, const std::string& text = "x") {
        std::filesystem::path full = std::filesystem::path(folder) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    // Copies a fixture folder (its files and sub-folders) into the tree.
    void copy(const std::filesystem::path& fixture) {
        std::filesystem::copy(fixture, folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    void mkdir(const std::string& relative) {
        std::filesystem::create_directories(std::filesystem::path(folder) / relative);
    }

private:
    // Under the run's data folder when there is one, so a crashed run leaves nothing elsewhere.
    static std::filesystem::path parentFolder() {
        const char* base = std::getenv("VELMORA_DATA_DIR");
        return base ? std::filesystem::path(base) : std::filesystem::path();
    }
    TempFolder temp{"content", parentFolder()};

public:
    std::string folder = temp.string();

private:
    std::string savedRoot, savedMod, savedLevel;
};
