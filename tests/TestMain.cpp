// Test entry: every test process gets its own temporary data folder, so no test touches the
// player's saves and tests never see each other's files.
#include "app/GameStatics.h"

#include "platform/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace {
// Every test begins from the game state of a fresh program, whatever ran before it in this process.
class FreshGameState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { GameStatics::reset(); }
};
} // namespace

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    // libvlc unloads its video decoder plugin with its instance; what the plugin still held would
    // then show as leaks with no module to name. Held here rather than preloaded, so the programs
    // the tests start do not load it too.
    dlopen("/usr/lib/x86_64-linux-gnu/vlc/plugins/codec/libavcodec_plugin.so", RTLD_NOW | RTLD_NODELETE);
#endif
    // Removed with everything the tests wrote there when the run ends.
    std::optional<TempFolder> dataDir;
    if (!std::getenv("VELMORA_DATA_DIR")) {
        dataDir.emplace("velmora-test");
        if (dataDir->ok()) setenv("VELMORA_DATA_DIR", dataDir->string().c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameState);
    return RUN_ALL_TESTS();
}
