// Test entry: every test process gets its own temporary data folder, so no test touches the
// player's saves and tests never see each other's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    // libvlc unloads its video decoder plugin with its instance; what the plugin still held would
    // then show as leaks with no module to name. Held here rather than preloaded, so the programs
    // the tests start do not load it too.
    dlopen("/usr/lib/x86_64-linux-gnu/vlc/plugins/codec/libavcodec_plugin.so", RTLD_NOW | RTLD_NODELETE);
#endif
    if (!std::getenv("VELMORA_DATA_DIR")) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
        if (char* dir = mkdtemp(tmpl.data())) setenv("VELMORA_DATA_DIR", dir, 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
