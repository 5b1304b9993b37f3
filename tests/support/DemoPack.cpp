#include "support/DemoPack.h"

#include "platform/TempFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
std::string lastError;

// The folder of the test executable: ctest names it in VELMORA_TEST_BIN, a direct run finds it itself.
std::filesystem::path binFolder() {
    if (const char* bin = std::getenv("VELMORA_TEST_BIN")) return bin;
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

std::string generatorPath() {
    return (binFolder() / "make-demo-content").string();
}

// A folder under the test's data folder that lasts as long as the process.
std::string freshFolder(const char* name) {
    const char* base = std::getenv("VELMORA_DATA_DIR");
    static TempFolder folder(name, base ? std::filesystem::path(base) : std::filesystem::path());
    return folder.string();
}

std::string generate(const char* name) {
    std::string folder = freshFolder(name);
    if (folder.empty()) {
        lastError = "cannot make a temporary folder";
        return "";
    }
    int status = DemoPack::run(folder);
    if (status != 0) {
        lastError = "generator " + generatorPath() + " exited with " + std::to_string(status);
        return "";
    }
    return folder;
}
} // namespace

int DemoPack::run(const std::string& outputRoot) {
    std::string program = generatorPath();
    std::vector<char*> argv = {program.data(), const_cast<char*>(outputRoot.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every test runs in its own process, so the pack is made once into the build folder and reused while
// it is newer than the generator; a lock keeps parallel test processes from making it together.
const std::string& DemoPack::root() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        fs::path bin = binFolder();
        fs::path pack = fs::path(bin) / "demo-test-pack", marker = fs::path(bin) / "demo-test-pack.ok";
        int lock = open((fs::path(bin) / "demo-test-pack.lock").c_str(), O_CREAT | O_RDWR, 0644);
        if (lock >= 0) flock(lock, LOCK_EX);
        std::error_code ec;
        bool fresh = fs::exists(marker, ec) &&
                     fs::last_write_time(marker, ec) >= fs::last_write_time(generatorPath(), ec);
        std::string result = pack.string();
        if (!fresh) {
            fs::remove(marker, ec);
            // From empty: files an older generator wrote and this one does not must not linger.
            fs::remove_all(pack, ec);
            int status = run(result);
            if (status == 0) {
                std::ofstream(marker) << "made\n";
            } else {
                lastError = "generator " + generatorPath() + " exited with " + std::to_string(status);
                result.clear();
            }
        }
        if (lock >= 0) close(lock);
        return result;
    }();
    return folder;
}

const std::string& DemoPack::secondRoot() {
    static const std::string folder = generate("demo-b");
    return folder;
}

const std::string& DemoPack::error() {
    return lastError;
}
