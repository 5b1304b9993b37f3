#pragma once
// The asset libraries and embedded fonts the application registers before the first frame.
// Libraries are folders; each has a small manifest file at rootPath + "manifest/<name>.json".

#include "util/Dynamic.h"

#include <map>
#include <string>
#include <vector>

class ManifestResources {
public:
    // Folder holding the manifest folder ("./" unless the start configuration names one).
    static std::string rootPath;
    // Libraries already loaded when init runs (none: libraries are plain folders, loaded on use).
    static std::vector<std::string> preloadLibraries;
    // Libraries not loaded yet, by name, in registration order.
    static std::vector<std::string> preloadLibraryNames;
    // Manifest path of every registered library.
    static std::map<std::string, std::string> libraryPaths;

    static const std::vector<std::string>& libraryNames();
    // The fonts registered, in order, as (asset path) pairs.
    static const std::vector<std::string>& fontFiles();

    static void init(const Dynamic& config = Dynamic());
};
