/*
 * Starts programs through posix_spawn with an explicit argument vector. start() leaves the child
 * running and a detached thread collects its status; run() reads the child's output through a pipe
 * until it ends, then waits for the exit status. Both share spawn() and waitFor(). The remaining
 * functions locate executables.
 */
#include "platform/Process.h"

#include "util/Trace.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers borrow from `args`, which must stay alive and unchanged while the result is used.
// The closing null marks the end of the vector.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
    std::vector<char*> out;
    out.reserve(args.size() + 1);
    for (const auto& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

pid_t spawn(const std::vector<std::string>& args, const std::string& workingDir, int stdoutFd) {
    if (args.empty() || args[0].empty()) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // dup2 leaves the copy on descriptor 1 open across exec, although the pipe itself is
    // close-on-exec. Stderr is discarded here; with -1 the child inherits our stdout and stderr.
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
        posix_spawn_file_actions_addclose(&actions, stdoutFd);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    auto argv = argvOf(args);
    pid_t pid = -1;
    int rc = args[0].find('/') == std::string::npos
                 ? posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ)
                 : posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait without the child having ended, so EINTR tries again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int Process::start(const std::vector<std::string>& argv, const std::string& workingDir) {
    pid_t pid = spawn(argv, workingDir, -1);
    if (pid < 0) {
        trace("Could not start a process");
        return -1;
    }
    // Without a wait, a finished child would stay as a zombie. The thread holds just the pid, so
    // it depends on no other object's lifetime.
    std::thread([pid] { waitFor(pid); }).detach();
    return static_cast<int>(pid);
}

Process::Result Process::run(const std::vector<std::string>& argv, std::size_t maxOutput) {
    Result result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    pid_t pid = spawn(argv, "", fds[1]);
    // Our copy of the write end must go before reading, or the loop below would never see end of
    // file.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    result.started = true;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // With maxOutput 10, 8 bytes held and 5 read, room is 2. Once full, the loop still reads
        // and drops the rest, so the child does not block on a full pipe.
        std::size_t room = maxOutput - std::min(maxOutput, result.output.size());
        result.output.append(buf, std::min(room, static_cast<std::size_t>(n)));
    }
    close(fds[0]);
    // Waiting comes after the reading: a child stuck writing to a full pipe would never exit.
    result.exitCode = waitFor(pid);
    return result;
}

std::string Process::findInPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return "";
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // For "/a:/b", start goes 0, 3, 6 and the loop ends past the length of 5. Empty entries are
    // skipped.
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string dir = p.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            // Directories can pass the X_OK test as well, hence the second check.
            if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return "";
}

std::string Process::selfExecutable() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}
