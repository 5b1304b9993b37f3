/*
 * Turns a file request into an answer from a queued script, an external dialog program or an
 * installed prompt, in that order of preference. ask() cleans the suggested name, picks the
 * backend and returns without waiting for the player. Scripted, program and cancelled answers
 * reach the callback through MainThreadQueue; a prompt is started from that queue and handed the
 * callback itself. Script and prompt share one mutex-guarded state.
 */
#include "platform/FileDialog.h"

#include "net/MainThreadQueue.h"
#include "platform/Process.h"
#include "util/Trace.h"

#include <deque>
#include <mutex>
#include <thread>

namespace {

struct State {
    std::mutex mutex;
    std::deque<FileDialog::Answer> script;
    std::function<void(const FileDialog::Request&, FileDialog::Done)> prompt;
};
State& state() {
    static State s;
    return s;
}

} // namespace

std::vector<std::string> FileDialog::patterns(const Filter& f) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The <= lets the last piece through and still ends, since start then becomes size + 1.
    // "png;;jpg" gives "*.png" and "*.jpg": the empty piece is dropped, and an empty list gives no
    // patterns.
    while (start <= f.extensions.size()) {
        std::size_t end = f.extensions.find(';', start);
        if (end == std::string::npos) end = f.extensions.size();
        std::string ext = f.extensions.substr(start, end - start);
        if (!ext.empty()) out.push_back("*." + ext);
        start = end + 1;
    }
    return out;
}

namespace {

std::string joined(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

} // namespace

// Drops control characters and both slashes, so the result is a single path component: "../a.png"
// becomes "..a.png". Bytes above 0x7F stay, which keeps UTF-8 names whole; the unsigned char
// matters here, as a signed one would make them negative and fail the 0x20 test.
std::string FileDialog::sanitizeFileName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (unsigned char c : name)
        if (c >= 0x20 && c != 0x7F && c != '/' && c != '\\') out.push_back(char(c));
    // Names made only of dots, such as "..", would mean a folder, so they count as no name.
    if (out.find_first_not_of('.') == std::string::npos) out.clear();
    return out;
}

std::vector<std::string> FileDialog::zenityArgs(const Request& r) {
    std::vector<std::string> args = {"zenity", "--file-selection"};
    if (!r.title.empty()) args.push_back("--title=" + r.title);
    if (r.mode == Mode::SAVE) {
        args.push_back("--save");
        args.push_back("--confirm-overwrite");
        // Joined to its option: one argument that can never read as another option.
        std::string name = sanitizeFileName(r.defaultName);
        if (!name.empty()) args.push_back("--filename=" + name);
    }
    for (const auto& f : r.filters) {
        auto list = patterns(f);
        // Gives "Images | *.png *.jpg"; a filter without patterns is left out.
        if (!list.empty()) args.push_back("--file-filter=" + f.description + " | " + joined(list, " "));
    }
    return args;
}

std::vector<std::string> FileDialog::kdialogArgs(const Request& r) {
    std::vector<std::string> args = {"kdialog"};
    if (!r.title.empty()) {
        args.push_back("--title");
        args.push_back(r.title);
    }
    args.push_back(r.mode == Mode::SAVE ? "--getsavefilename" : "--getopenfilename");
    std::string name = r.mode == Mode::SAVE ? sanitizeFileName(r.defaultName) : std::string();
    // A positional argument: a name starting with "-" would read as an option.
    if (!name.empty() && name[0] == '-') name = "./" + name;
    // The start path is passed even without a name, because the filter argument added below is
    // positional too and would otherwise take its place.
    args.push_back(name.empty() ? "." : name);
    std::vector<std::string> filters;
    for (const auto& f : r.filters) {
        auto list = patterns(f);
        // kdialog takes the patterns before the description, as in "*.png *.jpg|Images", with one
        // filter per line.
        if (!list.empty()) filters.push_back(joined(list, " ") + "|" + f.description);
    }
    if (!filters.empty()) args.push_back(joined(filters, "\n"));
    return args;
}

// A non-zero exit code or an empty first line counts as cancelled. Only the first line is used, so
// "/a/b.png\r\n" yields "/a/b.png"; output without a newline is taken whole.
FileDialog::Answer FileDialog::parseProgramAnswer(int exitCode, const std::string& output) {
    if (exitCode != 0) return std::nullopt;
    std::string path = output.substr(0, output.find('\n'));
    if (!path.empty() && path.back() == '\r') path.pop_back();
    if (path.empty()) return std::nullopt;
    return path;
}

FileDialog::Backend FileDialog::currentBackend() {
    {
        // The lock covers just this check and is released before the PATH searches; the mutex is
        // not recursive, so it is taken again for the prompt below.
        std::lock_guard lock(state().mutex);
        if (!state().script.empty()) return Backend::SCRIPTED;
    }
    if (!Process::findInPath("zenity").empty()) return Backend::ZENITY;
    if (!Process::findInPath("kdialog").empty()) return Backend::KDIALOG;
    std::lock_guard lock(state().mutex);
    return state().prompt ? Backend::PROMPT : Backend::NONE;
}

void FileDialog::ask(const Request& asked, Done done) {
    // A copy, since the prompt task runs after ask() has returned, when the caller's request may
    // be gone.
    Request request = asked;
    request.defaultName = sanitizeFileName(asked.defaultName);
    auto& queue = MainThreadQueue::shared();
    queue.ensureRegistered();
    Backend backend = currentBackend();
    switch (backend) {
    case Backend::SCRIPTED: {
        Answer answer;
        {
            std::lock_guard lock(state().mutex);
            answer = state().script.front();
            state().script.pop_front();
        }
        // Even a ready answer is posted, so the callback runs at a later pump and not inside
        // ask().
        queue.post([done = std::move(done), answer] {
            if (done) done(answer);
        });
        return;
    }
    case Backend::ZENITY:
    case Backend::KDIALOG: {
        auto args = backend == Backend::ZENITY ? zenityArgs(request) : kdialogArgs(request);
        // The dialog blocks until the player answers: the game keeps running meanwhile.
        std::thread([args = std::move(args), done = std::move(done)]() mutable {
            Process::Result result = Process::run(args);
            Answer answer =
                result.started ? parseProgramAnswer(result.exitCode, result.output) : std::nullopt;
            MainThreadQueue::shared().post([done = std::move(done), answer] {
                if (done) done(answer);
            });
        }).detach();
        return;
    }
    case Backend::PROMPT: {
        std::function<void(const Request&, Done)> prompt;
        {
            std::lock_guard lock(state().mutex);
            // Copied under the lock and called later without it, so the prompt may itself use
            // functions that lock this state.
            prompt = state().prompt;
        }
        // Called from the queue so the answer never arrives inside ask().
        queue.post([prompt, request, done = std::move(done)] { prompt(request, done); });
        return;
    }
    case Backend::NONE:
        trace("No file dialog is available; the dialog was cancelled");
        queue.post([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
}

void FileDialog::scriptAnswers(std::vector<Answer> answers) {
    std::lock_guard lock(state().mutex);
    // Answers are appended to those still waiting, and each ask() uses up one; an empty answer
    // plays a cancelled dialog.
    for (auto& a : answers) state().script.push_back(std::move(a));
}

void FileDialog::clearScript() {
    std::lock_guard lock(state().mutex);
    state().script.clear();
}

void FileDialog::setPrompt(std::function<void(const Request&, Done)> prompt) {
    std::lock_guard lock(state().mutex);
    state().prompt = std::move(prompt);
}
