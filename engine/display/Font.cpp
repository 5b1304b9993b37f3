/*
 * Resolves font names to paths, paths to opened files and files to faces, with a cache behind the
 * last two steps. face() goes through file(), which goes through resolvePath(), and they share one
 * process-wide registry. The caches are keyed by path rather than by name, so registering a family
 * again takes effect at the next call without clearing them.
 */
#include "display/Font.h"

#include "display/FontFace.h"
#include "display/FontFile.h"
#include "util/Trace.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

struct Registry {
    std::vector<std::pair<std::string, std::string>> families; // family -> path, registration order
    std::string defaultFont = Font::DEFAULT_FONT_FAMILY;
    std::map<std::string, Ref<FontFile>> files; // by path; null = failed
    std::map<std::tuple<std::string, int, bool, bool>, Ref<FontFace>> faces;
};

Registry& registry() {
    // Built at first use, so fonts can be registered from static initialisers in other files.
    static Registry r;
    return r;
}

const std::string* familyPath(const std::string& family) {
    auto& fams = registry().families;
    auto it = std::find_if(fams.begin(), fams.end(), [&](const auto& p) { return p.first == family; });
    if (it != fams.end()) return &it->second;
    // Checked after the registrations, so a game can point the default family at a file of its
    // own. isRegistered() does not count this built-in entry.
    if (family == Font::DEFAULT_FONT_FAMILY) {
        static const std::string builtIn = Font::DEFAULT_FONT_PATH;
        return &builtIn;
    }
    return nullptr;
}

} // namespace

void Font::registerFont(const std::string& family, const std::string& path) {
    auto& fams = registry().families;
    auto it = std::find_if(fams.begin(), fams.end(), [&](const auto& p) { return p.first == family; });
    // The path is replaced in place, so the family keeps its position in enumerateFonts().
    if (it != fams.end())
        it->second = path;
    else
        fams.emplace_back(family, path);
}

std::string Font::registerFont(const std::string& path) {
    Ref<FontFile> loaded = file(path);
    if (!loaded) return "";
    if (loaded->familyName().empty()) {
        trace("font \"" + path + "\" names no family; not registered");
        return "";
    }
    registerFont(loaded->familyName(), path);
    return loaded->familyName();
}

bool Font::isRegistered(const std::string& family) {
    auto& fams = registry().families;
    return std::any_of(fams.begin(), fams.end(), [&](const auto& p) { return p.first == family; });
}

std::vector<std::string> Font::enumerateFonts() {
    std::vector<std::string> names;
    for (const auto& [family, path] : registry().families) names.push_back(family);
    return names;
}

void Font::setDefaultFont(const std::string& nameOrPath) {
    registry().defaultFont = nameOrPath;
}

const std::string& Font::defaultFont() {
    return registry().defaultFont;
}

std::string Font::resolvePath(const std::string& nameOrPath) {
    const std::string* path = familyPath(nameOrPath);
    return path ? *path : nameOrPath;
}

Ref<FontFile> Font::file(const std::string& nameOrPath) {
    std::string path = resolvePath(nameOrPath);
    auto& files = registry().files;
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    std::string error;
    Ref<FontFile> loaded = path.empty() ? nullptr : FontFile::load(path, error);
    if (!loaded) {
        if (path.empty()) error = "no font named";
        trace("could not load font \"" + nameOrPath + "\"" + (path != nameOrPath ? " (" + path + ")" : "") +
              ": " + error);
    }
    // A failed load is stored as null as well; that keeps the file from being opened and traced
    // again on later calls.
    files.emplace(path, loaded);
    return loaded;
}

Ref<FontFace> Font::face(const std::string& nameOrPath, int size, bool bold, bool italic) {
    // Clamped before the key is made, so sizes 0 and 1 share a face.
    size = std::max(1, size);
    Ref<FontFile> loaded = file(nameOrPath.empty() ? defaultFont() : nameOrPath);
    if (!loaded && nameOrPath != defaultFont()) loaded = file(defaultFont());
    if (!loaded && defaultFont() != DEFAULT_FONT_FAMILY) loaded = file(DEFAULT_FONT_FAMILY);
    // Keyed by the file that did load: a missing font that falls back to the default shares the
    // default's face of that size and style. Without a file the path part is empty.
    auto key = std::make_tuple(loaded ? loaded->path() : std::string(), size, bold, italic);
    auto& faces = registry().faces;
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    auto made = make<FontFace>(loaded, size, bold, italic);
    faces.emplace(std::move(key), made);
    return made;
}

void Font::clearCache() {
    registry().faces.clear();
    registry().files.clear();
}

void Font::forgetFailedLoads() {
    // Fallback faces may stay: face() looks up the file first, so a font that loads on the retry
    // gets a key of its own.
    std::erase_if(registry().files, [](const auto& entry) { return !entry.second; });
}

void Font::reset() {
    clearCache();
    registry().families.clear();
    registry().defaultFont = DEFAULT_FONT_FAMILY;
}
