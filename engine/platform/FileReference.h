#pragma once
// A file chosen by the player through a dialog, with listeners by event name:
//   save(data, name): dialog; confirmed → the file is replaced whole (a temporary file synced and
//     renamed over it), then "complete" with name, path and size set; cancelled → "cancel"; a path
//     without '.' gets the default name's extension; a failure → "ioError" with the system's reason in
//     errorText, and an existing file stays as it was.
//   browse(filters): dialog; chosen → name, size, type set, then "select"; cancelled → "cancel".
//   load(): reads the chosen file at once and dispatches "complete" (or "ioError") before returning.
// Dialog answers arrive on the main thread at a later pump; a reference destroyed meanwhile gets none.

#include "platform/FileDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FileReference {
public:
    using Listener = std::function<void(FileReference&)>;
    static constexpr const char* SELECT = "select";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";

    FileReference();
    ~FileReference();
    FileReference(const FileReference&) = delete;
    FileReference& operator=(const FileReference&) = delete;

    // File name (no folders), size in bytes, extension with its dot (".json"), the full path.
    std::string name;
    std::int64_t size = 0;
    std::string type;
    std::string path;
    // Bytes after load().
    std::string data;
    // Why the last "ioError" was sent.
    std::string errorText;

    int addEventListener(const std::string& type, Listener listener);
    void removeEventListener(const std::string& type, int id);
    // Every listener of that event.
    void removeEventListener(const std::string& type);

    void save(const std::string& data, const std::string& defaultFileName = "");
    bool browse(const std::vector<FileDialog::Filter>& filters = {});
    void load();

private:
    void dispatch(const std::string& type);
    void setChosen(const std::string& chosenPath);

    std::vector<std::pair<std::string, std::pair<int, Listener>>> listeners;
    int nextId = 1;
    bool busy = false;
    std::shared_ptr<bool> alive;
};
