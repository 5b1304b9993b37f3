#include "platform/AtomicFile.h"

#include "util/Trace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

// Writes the whole text to a new file and syncs it; false (file removed) on any failure.
bool writeSynced(const fs::path& target, std::string_view bytes, std::string& error) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(target.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file about to be replaced becomes the backup: a fresh hard link swapped in atomically (the backup
// is never missing while this runs), or a copy where links are not possible.
void keepBackup(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    fs::path backup = AtomicFile::backupPath(path);
    fs::path backupNew = withSuffix(path, ".bak.new");
    fs::remove(backupNew, ec);
    fs::create_hard_link(path, backupNew, ec);
    if (!ec) fs::rename(backupNew, backup, ec);
    if (ec) fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
    if (ec) trace("AtomicFile: cannot keep a backup of " + path.string() + ": " + ec.message());
}

} // namespace

fs::path AtomicFile::backupPath(const fs::path& path) {
    return withSuffix(path, ".bak");
}

fs::path AtomicFile::tempPath(const fs::path& path) {
    return withSuffix(path, ".tmp");
}

bool AtomicFile::write(const fs::path& path, std::string_view bytes, std::string* error) {
    return write(path, bytes, Options{}, error);
}

bool AtomicFile::write(const fs::path& path, std::string_view bytes, const Options& options,
                       std::string* error) {
    fs::path temp = tempPath(path);
    std::string why;
    if (!writeSynced(temp, bytes, why)) {
        if (error) *error = "cannot write " + temp.string() + ": " + why;
        return false;
    }
    if (options.stageHook) options.stageHook("written");
    if (options.keepBackup) keepBackup(path);
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    syncFolder(path.parent_path());
    if (options.stageHook) options.stageHook("renamed");
    return true;
}
