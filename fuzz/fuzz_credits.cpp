// Mod credits files: any text read into rows, whose shape the credits list relies on (at least one
// field per row, the folder field only on rows of five or more, a closing spacer).
#include "menus/CreditsState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto rows = CreditsState::parseCredits(text, "fuzz");
    if (rows.empty() || rows.back() != CreditsState::Row{""}) std::abort();
    for (const auto& row : rows) {
        if (row.empty()) std::abort();
        if (row.size() >= 6 && row.back() != "fuzz") std::abort();
    }
    return 0;
}
