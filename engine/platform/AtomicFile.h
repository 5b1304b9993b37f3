#pragma once
// Replacing a file so that a crash or a full disk at any moment leaves either the old file or the new
// one whole, never a cut-off mix: the bytes go to "<path>.tmp" and are synced, the previous file is
// kept as "<path>.bak", then the new file is renamed over the old one and the folder synced.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    struct Options {
        // Keep the file being replaced as "<path>.bak" (a hard link swapped in, or a copy).
        bool keepBackup = true;
        // Called with "written" once the new bytes are synced and "renamed" once they are in place;
        // tests stop the process there to play a crash.
        std::function<void(const char* stage)> stageHook;
    };

    // False, with the reason in `error`, when the new file could not be written or put in place;
    // the file at `path` is then as it was. The folder must exist.
    static bool write(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);
    static bool write(const std::filesystem::path& path, std::string_view bytes, const Options& options,
                      std::string* error = nullptr);

    static std::filesystem::path backupPath(const std::filesystem::path& path);
    static std::filesystem::path tempPath(const std::filesystem::path& path);
};
