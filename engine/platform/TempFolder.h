#pragma once
// A fresh folder under the system's temporary folder (or under a given parent), removed with all it
// holds when the object goes. For throw-away data folders of headless runs and tests.
//
//   TempFolder dir("velmora-run");
//   if (dir.ok()) writeSomething(dir.path() / "file.txt");

#include <filesystem>
#include <string>

class TempFolder {
public:
    // `prefix` starts the folder's name; an empty `parent` means the system's temporary folder.
    explicit TempFolder(const std::string& prefix = "velmora", const std::filesystem::path& parent = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // False when no folder could be made (path() is then empty).
    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
