#pragma once
// What the fuzz targets that run on a content tree share: one throw-away content root per run, the
// input written into it as a file, and for the screen targets one headless session kept for the
// whole run with a tap of keys on it.
#include "content/Paths.h"
#include "headless/HeadlessSession.h"

#include "core/FlxTransitionableState.h"
#include "input/HeadlessInput.h"
#include "platform/TempFolder.h"
#include "util/Trace.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

namespace fuzz {

// The input bytes as text.
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A fresh folder whose name starts with `prefix`, made on the first call with the given folders and
// (path, contents) files below it; later calls give the same folder. Traces go nowhere, so a long
// run does not fill the log.
inline std::string contentRoot(const char* prefix, std::initializer_list<const char*> folders,
                               std::initializer_list<std::pair<const char*, const char*>> files = {}) {
    static const std::string root = [&] {
        static TempFolder folder(prefix);
        if (!folder.ok()) std::abort();
        const std::string base = folder.string();
        for (const char* dir : folders) std::filesystem::create_directories(base + dir);
        for (const auto& [path, contents] : files) std::ofstream(base + path) << contents;
        Trace::setSink([](const std::string&) {});
        return base;
    }();
    return root;
}

// Replaces the file at `path` with exactly `contents`.
inline void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(contents.data(), std::streamsize(contents.size()));
}

// Kept for the whole run and never destroyed: at exit the engine's statics may already be gone.
inline HeadlessSession*& keptSession() {
    static HeadlessSession* session = nullptr;
    return session;
}

// The run's session: on the first call a game whose one screen `first` makes, entered without the
// fade and run for `frames` frames.
inline HeadlessSession& session(const FlxGame::StateFactory& first, int frames = 1) {
    if (!keptSession()) {
        FlxTransitionableState::skipNextTransOut = true;
        keptSession() = new HeadlessSession(first);
        keptSession()->step(frames);
    }
    return *keptSession();
}

// The session made by session(first).
inline HeadlessSession& session() {
    return *keptSession();
}

// The screen on show, which must be a `Screen`.
template <typename Screen>
Screen& screen() {
    auto* shown = session().stateAs<Screen>();
    if (!shown) std::abort();
    return *shown;
}

// The keys held together for one frame, then let go for one.
inline void tap(std::initializer_list<int> keys) {
    for (int key : keys) HeadlessInput::keyDown(key);
    session().step(1);
    for (int key : keys) HeadlessInput::keyUp(key);
    session().step(1);
}

} // namespace fuzz
