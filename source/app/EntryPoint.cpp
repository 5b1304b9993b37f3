// Process entry: hands over to the application; an error that reaches the top shows a message box
// titled "Error" and ends the process with -1.
#include "app/ApplicationMain.h"

#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "platform/MemoryTuning.h"

#include <cstdlib>
#include <exception>

// Ask laptop drivers for the discrete GPU.
extern "C" {
__attribute__((visibility("default"))) int NvOptimusEnablement = 1;
__attribute__((visibility("default"))) int AmdPowerXpressRequestHighPerformance = 1;
}

int main(int argc, char** argv) {
    MemoryTuning::keepFreedMemory();
    CommandLine::set(argc, argv);
    try {
        return ApplicationMain::main();
    } catch (const std::exception& e) {
        const char* what = e.what();
        FatalError::show("Error", what && *what ? what : "null");
    } catch (...) {
        FatalError::show("Error", "null");
    }
    return -1;
}
