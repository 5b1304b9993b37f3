#pragma once
// The pack's data files: library manifests, fonts with their licences, the default stage file, week
// files and the week list, and the version stamp the staleness check reads.

#include <string>

class ContentWriter;

class DemoData {
public:
    static void generate(ContentWriter& out);
    static void writeStamp(ContentWriter& out);
    // True when the pack under `root` was made by this version of the generator, after it was built.
    static bool upToDate(const std::string& root);

    // Raise when the output changes, so packs made by older generators are rebuilt.
    static constexpr int VERSION = 3;
    static constexpr const char* STAMP = "assets/demo-content.txt";
};
