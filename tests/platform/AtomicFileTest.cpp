/*
 * Checks that a write replaces a file as a whole or leaves it alone. The new content goes to a
 * temporary path and is renamed over the target, with the previous content kept at a backup path.
 * Each test works in its own `ContentTree` folder and reads the files back as raw bytes.
 */
#include "platform/AtomicFile.h"

#include "support/ContentTree.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AtomicFile, ReplacesTheFileAndKeepsThePreviousOneAsBackup) {
    ContentTree tree;
    fs::path file = fs::path(tree.folder) / "notes.txt";
    std::vector<std::string> stages;
    AtomicFile::Options options;
    options.stageHook = [&](const char* stage) { stages.push_back(stage); };

    ASSERT_TRUE(AtomicFile::write(file, "first", options));
    EXPECT_EQ(readFile(file), "first");
    EXPECT_FALSE(fs::exists(AtomicFile::backupPath(file))); // nothing to keep the first time
    EXPECT_EQ(stages, (std::vector<std::string>{"written", "renamed"}));

    // The explicit length of 7 carries the zero byte in the middle; a plain literal would stop
    // after `sec`.
    ASSERT_TRUE(AtomicFile::write(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(readFile(file), std::string("sec\0ond", 7));
    EXPECT_EQ(readFile(AtomicFile::backupPath(file)), "first");
    EXPECT_FALSE(fs::exists(AtomicFile::tempPath(file)));

    AtomicFile::Options noBackup;
    noBackup.keepBackup = false;
    ASSERT_TRUE(AtomicFile::write(file, "third", noBackup));
    EXPECT_EQ(readFile(file), "third");
    // Still the first text: without `keepBackup` the older backup stays untouched and `sec\0ond`
    // is not saved.
    EXPECT_EQ(readFile(AtomicFile::backupPath(file)), "first");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    ContentTree tree;
    fs::path file = fs::path(tree.folder) / "notes.txt";
    ASSERT_TRUE(AtomicFile::write(file, "kept"));
    // A folder where the new file should go fails the write as a full disk would.
    fs::create_directories(AtomicFile::tempPath(file));
    std::string error;
    EXPECT_FALSE(AtomicFile::write(file, "lost", &error));
    EXPECT_NE(error.find(AtomicFile::tempPath(file).string()), std::string::npos) << error;
    EXPECT_EQ(readFile(file), "kept");

    error.clear();
    EXPECT_FALSE(AtomicFile::write(fs::path(tree.folder) / "no-such-folder" / "x.txt", "x", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
