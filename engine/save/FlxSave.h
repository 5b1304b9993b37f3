#pragma once
// The key/value save store: one JSON file per store under the player's data folder. `data` is a
// Dynamic object the game reads and writes freely; flush() writes it safely (a new file beside the
// old, synced, then renamed over it, the previous good file kept as a .bak backup). A file that does
// not parse is moved aside, never overwritten, and the backup is tried; lastLoadProblem then says
// what happened, for the game to tell the player.
//
// Folder: $VELMORA_DATA_DIR if set, else $XDG_DATA_HOME, else ~/.local/share; then
// <company>/<file>/<bind path>/<name>.sol. Every holder bound to the same name and path shares one
// data object in a process.

#include "util/Dynamic.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class FlxSave {
public:
    FlxSave();
    ~FlxSave();
    FlxSave(const FlxSave&) = delete;
    FlxSave& operator=(const FlxSave&) = delete;

    // The data: an Object while bound, null when not.
    Dynamic data;
    // What went wrong at the last bind ("" when the file loaded, or there was none).
    std::string lastLoadProblem;

    // False (and data null) when the name is empty or holds one of  space ~ % & \ ; : " ' , < > ? #,
    // or when the path is absolute or climbs out with "..". A "/" in the name makes a subfolder.
    bool bind(const std::string& name, const std::string& path = "");
    bool isBound() const { return state != nullptr; }
    const std::string& name() const;
    const std::string& path() const;
    // The store's file, or empty when not bound.
    std::filesystem::path filePath() const;
    // True on success; an empty data object counts as success and writes nothing.
    bool flush();
    // Deletes the file (and its backup); the same data object stays bound, emptied, so later writes
    // are kept by the next flush.
    bool erase();
    // Flushes and unbinds.
    void close();

    // Every bound store, at exit.
    static void flushAll();

    // Names used for the folder; set before the first bind.
    static std::string company;
    static std::string file;
    // The root data folder, from the environment.
    static std::filesystem::path dataRoot();
    // The checks of bind(), without binding.
    static bool validName(const std::string& name);
    static bool validPath(const std::string& path);

    // Test hook: called at each stage of flush ("written" after the new file is synced, "renamed"
    // after it replaced the old one), so a test can stop the process between them.
    static std::function<void(const char* stage)> faultHook;
    // Test helper: forgets every store of this process without flushing, so the next bind reads the
    // file again (as a new process would). Holders bound before keep their (now detached) data.
    static void forgetStores();

    struct Store;

private:
    std::shared_ptr<Store> state;
};
