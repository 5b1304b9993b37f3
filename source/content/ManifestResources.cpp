#include "content/ManifestResources.h"

#include "content/Paths.h"

#include "display/Font.h"

#include <filesystem>

std::string ManifestResources::rootPath = "./";
std::vector<std::string> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::map<std::string, std::string> ManifestResources::libraryPaths;

const std::vector<std::string>& ManifestResources::libraryNames() {
    static const std::vector<std::string> names = {"videos", "songs", "shared", "week2",  "week3",
                                                   "week4",  "week5", "week6",  "default"};
    return names;
}

const std::vector<std::string>& ManifestResources::fontFiles() {
    // The engine's own two fonts are not shipped; the engine's default face stands in for them.
    static const std::vector<std::string> files = {"assets/fonts/brisco.ttf", "assets/fonts/paperfont.otf",
                                                   "assets/fonts/pixel.otf", "assets/fonts/vcr.ttf"};
    return files;
}

void ManifestResources::init(const Dynamic& config) {
    rootPath = "./";
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    libraryPaths.clear();
    if (config.isObject() && config.has("rootPath")) {
        Dynamic root = config.get("rootPath");
        if (!root.isNull()) rootPath = root.toString();
    }

    // Fonts: registered under their file path (the text engine resolves the paths the game passes)
    // and under the family they declare. A missing font file is skipped quietly: the text falls
    // back to the default face.
    for (const std::string& file : fontFiles()) {
        std::string path = Paths::diskPath(file);
        std::error_code ec;
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
            Font::registerFont(file, path);
            Font::registerFont(path);
        }
    }

    for (const std::string& name : libraryNames()) {
        libraryPaths[name] = rootPath + "manifest/" + name + ".json";
        preloadLibraryNames.push_back(name);
    }
}
