/*
 * Turns dialog answers into events. save() and browse() set busy and hand FileDialog a callback;
 * when the answer comes, the callback clears busy, does the work and dispatches an event.
 * setChosen() records the path, which load() later reads without a dialog. The shared alive flag
 * lets a late callback, or a dispatch in progress, see that the object is gone before touching it.
 */
#include "platform/FileReference.h"

#include "platform/AtomicFile.h"
#include "util/Trace.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

FileReference::FileReference() : alive(std::make_shared<bool>(true)) {}
FileReference::~FileReference() {
    *alive = false;
}

int FileReference::addEventListener(const std::string& type, Listener listener) {
    int id = nextId++;
    listeners.push_back({type, {id, std::move(listener)}});
    return id;
}

void FileReference::removeEventListener(const std::string& type, int id) {
    std::erase_if(listeners, [&](const auto& e) { return e.first == type && e.second.first == id; });
}

void FileReference::removeEventListener(const std::string& type) {
    std::erase_if(listeners, [&](const auto& e) { return e.first == type; });
}

void FileReference::dispatch(const std::string& eventType) {
    // The local copy keeps the flag readable after the destructor has released the member.
    auto token = alive;
    // Iterating over a copy lets listeners add or remove listeners without invalidating the loop.
    // One removed during this dispatch still runs in it, and one added waits for the next.
    auto snapshot = listeners;
    for (auto& [t, entry] : snapshot) {
        if (!*token) return; // a listener destroyed us
        if (t == eventType && entry.second) entry.second(*this);
    }
}

void FileReference::setChosen(const std::string& chosenPath) {
    path = chosenPath;
    fs::path p(chosenPath);
    name = p.filename().string();
    type = p.extension().string();
    std::error_code ec;
    // The error_code overload does not throw, so a file that cannot be measured gets size 0.
    auto bytes = fs::file_size(p, ec);
    size = ec ? 0 : static_cast<std::int64_t>(bytes);
}

void FileReference::save(const std::string& bytes, const std::string& defaultFileName) {
    if (busy) return;
    busy = true;
    FileDialog::Request request;
    request.mode = FileDialog::Mode::SAVE;
    request.defaultName = defaultFileName;
    std::string ext = fs::path(defaultFileName).extension().string();
    // "chart.json" gives ext ".json" and the filter "json". The length test skips names without an
    // extension and those whose extension is a lone dot.
    if (ext.size() > 1) request.filters.push_back({ext.substr(1), ext.substr(1)});
    auto token = alive;
    FileDialog::ask(request, [this, token, bytes, ext](FileDialog::Answer answer) {
        if (!*token) return;
        // Cleared before any dispatch, so a listener can start the next dialog from inside the
        // event.
        busy = false;
        if (!answer) {
            dispatch(CANCEL);
            return;
        }
        fs::path target(*answer);
        // With the default name "chart.json", an answer of "song" becomes "song.json", while
        // "song.txt" stays as typed.
        if (target.filename().string().find('.') == std::string::npos) target += ext;
        // Never written in place: a failure leaves an existing file exactly as it was.
        AtomicFile::Options options;
        options.keepBackup = false;
        std::string reason;
        if (!AtomicFile::write(target, bytes, options, &reason)) {
            // Reported as an event rather than thrown: the game only listens for it.
            errorText = reason.empty() ? "Could not write the file" : reason;
            trace("Could not save " + target.string() + ": " + errorText);
            dispatch(IO_ERROR);
            return;
        }
        // Runs after the write so that size is measured on the new file. The dispatch comes last
        // because a listener may destroy this object.
        setChosen(target.string());
        dispatch(COMPLETE);
    });
}

bool FileReference::browse(const std::vector<FileDialog::Filter>& filters) {
    if (busy) return false;
    busy = true;
    FileDialog::Request request;
    request.mode = FileDialog::Mode::OPEN;
    request.filters = filters;
    auto token = alive;
    FileDialog::ask(request, [this, token](FileDialog::Answer answer) {
        if (!*token) return;
        busy = false;
        if (!answer) {
            dispatch(CANCEL);
            return;
        }
        setChosen(*answer);
        dispatch(SELECT);
    });
    return true;
}

void FileReference::load() {
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        errorText = "Could not read the file " + name;
        trace(errorText);
        dispatch(IO_ERROR);
        return;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Replaces the size taken when the file was chosen, as the file may have changed since.
    size = static_cast<std::int64_t>(data.size());
    dispatch(COMPLETE);
}
