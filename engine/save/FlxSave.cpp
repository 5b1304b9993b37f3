/*
 * Keeps every open store in one process-wide map keyed by normalized file path. Binding finds the
 * store there or loads it from disk, then gives the holder the store's own data object, so edits
 * are shared at once and reach the disk at a flush. Loading falls back to the backup copy when the
 * main file is missing or unreadable. Flushing turns the whole object into JSON text and leaves
 * the replacing of the file to AtomicFile. The folder names are read at each bind, so they must be
 * set before the first one.
 */
#include "save/FlxSave.h"

#include "core/FlxG.h"
#include "platform/AtomicFile.h"
#include "platform/SystemInfo.h"
#include "util/Json.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

static FlxSave saveInstance;
FlxSave& FlxG::save = saveInstance;

std::string FlxSave::company = "dorrimew";
std::string FlxSave::file = "VelmoraTessaline";
std::function<void(const char*)> FlxSave::faultHook;

// Holders and the map both own a store through shared_ptr, so a bound holder stays usable after
// the map is cleared.
struct FlxSave::Store {
    std::string name;
    std::string path;
    fs::path file;
    // Shared with every holder bound to this store.
    Dynamic data;
};

namespace {

// Every store of the process by file, so holders of the same id share one data object.
std::map<std::string, std::shared_ptr<FlxSave::Store>>& stores() {
    // Built on first use, so a bind during static initialization of another unit still finds a
    // live map.
    static std::map<std::string, std::shared_ptr<FlxSave::Store>> all;
    return all;
}

// name() and path() return references, so the unbound case needs a string that outlives the call.
const std::string EMPTY;

// Reads faultHook at each call, so a hook set or cleared between two flushes takes effect.
void stage(const char* name) {
    if (FlxSave::faultHook) FlxSave::faultHook(name);
}

// Appends to the whole name, so "a.sol" becomes "a.sol.bak"; replacing the extension would lose
// the ".sol".
fs::path withSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

// A free name beside the file for keeping an unreadable copy; never an existing file.
fs::path asideName(const fs::path& file) {
    std::error_code ec;
    for (int i = 0; i < 1000; ++i) {
        // Tries ".corrupt", then ".corrupt1" up to ".corrupt999". The temporary string behind
        // c_str() lives until the end of this statement, which is long enough for the call.
        fs::path candidate = withSuffix(file, i == 0 ? ".corrupt" : (".corrupt" + std::to_string(i)).c_str());
        if (!fs::exists(candidate, ec)) return candidate;
    }
    return withSuffix(file, (".corrupt-" + std::to_string(SystemInfo::processId())).c_str());
}

// Reads a store file; an error message when it cannot be used as save data.
std::string readStore(const fs::path& file, Dynamic& out) {
    // An empty result means success, so callers test .empty(). `out` is assigned only then; a
    // failed read leaves the caller's object as it was.
    auto parsed = Json::parseFile(file);
    if (!parsed.ok()) return parsed.error;
    if (!parsed.value.isObject()) return "the file does not hold a data object";
    out = parsed.value;
    return "";
}

void load(FlxSave::Store& store, std::string& problem) {
    std::error_code ec;
    fs::path backup = AtomicFile::backupPath(store.file);
    // Set first, so each way out of this function leaves an object to write into.
    store.data = Dynamic::object();
    problem.clear();
    if (!fs::exists(store.file, ec)) {
        // A writer stopped between keeping the backup and renaming in the new file leaves only the backup.
        if (fs::exists(backup, ec) && readStore(backup, store.data).empty())
            trace("FlxSave: " + store.file.string() + " is missing; loaded its backup");
        // A missing file is no load problem, even when the backup stood in for it: `problem` stays
        // empty and only the trace tells.
        return;
    }
    std::string error = readStore(store.file, store.data);
    if (error.empty()) return;
    fs::path aside = asideName(store.file);
    // Moved away under its own name before a later flush can write to this path.
    fs::rename(store.file, aside, ec);
    // Must be built before the next exists() call, which reuses ec and would wipe the result of
    // the rename.
    std::string kept = ec ? "left in place" : "kept as " + aside.string();
    Dynamic restored;
    if (fs::exists(backup, ec) && readStore(backup, restored).empty()) {
        store.data = restored;
        problem = "The save data \"" + store.name + "\" could not be read (" + error + "); it was " + kept +
                  " and the backup copy was loaded.";
    } else {
        problem = "The save data \"" + store.name + "\" could not be read (" + error + "); it was " + kept +
                  " and no backup could be loaded, so it starts empty.";
    }
    trace("FlxSave: " + problem);
}

bool flushStore(FlxSave::Store& store) {
    auto object = store.data.objectPtr();
    // Nothing is written for an empty object, so a file already on disk stays as it is; erase() is
    // the way to remove it.
    if (!object || object->empty()) return true;
    std::error_code ec;
    fs::create_directories(store.file.parent_path(), ec);
    // create_directories() also returns false when the folder already exists, so the error code is
    // what tells a failure.
    if (ec) {
        trace("FlxSave: cannot make the folder " + store.file.parent_path().string() + ": " + ec.message());
        return false;
    }
    std::string text = Json::stringify(store.data, true) + "\n";
    AtomicFile::Options options;
    options.stageHook = stage;
    std::string error;
    if (!AtomicFile::write(store.file, text, options, &error)) {
        trace("FlxSave: " + error);
        return false;
    }
    return true;
}

} // namespace

FlxSave::FlxSave() = default;
FlxSave::~FlxSave() = default;

fs::path FlxSave::dataRoot() {
    if (const char* dir = std::getenv("VELMORA_DATA_DIR"); dir && *dir) return fs::path(dir);
    // A relative XDG_DATA_HOME is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
    return fs::temp_directory_path();
}

// "/" is allowed, since bind() turns it into subfolders. "#" must stay refused: bind() uses it to
// mark those subfolders.
bool FlxSave::validName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == '\0' || std::strchr(" ~%&\\;:\"',<>?#", c)) return false;
    return true;
}

bool FlxSave::validPath(const std::string& path) {
    if (path.starts_with("/")) return false;
    for (const auto& part : StringTools::split(path, "/")) {
        // Only a whole part equal to ".." is refused; "a..b" passes. Empty and "." parts pass too,
        // and bind() drops them.
        if (part == "..") return false;
        for (char c : part)
            if (c == '\0' || c == '\\' || c == ':') return false;
    }
    return true;
}

bool FlxSave::bind(const std::string& name, const std::string& path) {
    // The old binding goes first, so a refused name leaves the holder unbound with null data.
    // Nothing is flushed here, but the old store stays in the map, where flushAll() still reaches
    // it.
    state = nullptr;
    data = Dynamic();
    lastLoadProblem.clear();
    if (!validName(name) || !validPath(path)) {
        trace("FlxSave: refused save name \"" + name + "\" with path \"" + path + "\"");
        return false;
    }
    // Each "/" of the name opens a subfolder marked so it can never meet a store's own file.
    fs::path folder = dataRoot() / company / file;
    for (const auto& part : StringTools::split(path, "/"))
        if (!part.empty() && part != ".") folder /= part;
    // The name "slots/one" gives "slots#dir/one.sol".
    fs::path target = folder / (StringTools::replace(name, "/", "#dir/") + ".sol");
    // Normalized as text only: the file need not exist, and symbolic links are not followed.
    std::string id = target.lexically_normal().string();
    auto& all = stores();
    auto found = all.find(id);
    if (found != all.end()) {
        // No load happens here, so a load problem is told only to the holder whose bind read the
        // file.
        state = found->second;
    } else {
        state = std::make_shared<Store>();
        state->name = name;
        state->path = path;
        state->file = target;
        load(*state, lastLoadProblem);
        all.emplace(id, state);
    }
    data = state->data;
    return true;
}

const std::string& FlxSave::name() const {
    return state ? state->name : EMPTY;
}
const std::string& FlxSave::path() const {
    return state ? state->path : EMPTY;
}
fs::path FlxSave::filePath() const {
    return state ? state->file : fs::path();
}

bool FlxSave::flush() {
    if (!state) return false;
    // The game may have put a new object in data; the store follows it.
    if (data.isObject() && data.objectPtr() != state->data.objectPtr()) state->data = data;
    return flushStore(*state);
}

bool FlxSave::erase() {
    if (!state) return false;
    // Follows a replaced object as flush() does, so the clear below empties the one the game
    // holds.
    if (data.isObject() && data.objectPtr() != state->data.objectPtr()) state->data = data;
    std::error_code ec;
    bool ok = true;
    for (const char* suffix : {"", ".bak", ".tmp"}) {
        // Removing a file that is not there sets no error, so a store without a backup still
        // erases with success.
        fs::remove(withSuffix(state->file, suffix), ec);
        if (ec) ok = false;
    }
    // One data object stays bound: what the game writes after an erase is kept.
    if (auto object = state->data.objectPtr())
        object->clear();
    else
        state->data = Dynamic::object();
    data = state->data;
    return ok;
}

void FlxSave::close() {
    if (!state) return;
    // The store stays in the map with its data, so a later bind gets the object from memory
    // without reading the file.
    flush();
    state = nullptr;
    data = Dynamic();
}

void FlxSave::flushAll() {
    // Writes what each store holds; an object newly assigned to a holder's data joins the store
    // through that holder's flush().
    for (auto& [id, store] : stores()) flushStore(*store);
}

void FlxSave::forgetStores() {
    stores().clear();
}
