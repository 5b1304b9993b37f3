// Test entry: every test process gets its own temporary data folder, so no test touches the
// player's saves and tests never see each other's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (!std::getenv("VELMORA_DATA_DIR")) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
        if (char* dir = mkdtemp(tmpl.data())) setenv("VELMORA_DATA_DIR", dir, 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
