// The JSON reader on arbitrary bytes: it must never crash or throw, and whatever it accepts must
// write out and read back to the same value (kinds, order and nesting kept).
#include "util/Json.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = Json::parse(text, 64);
    if (!parsed.ok()) return 0;
    for (bool pretty : {false, true}) {
        std::string written = Json::stringify(parsed.value, pretty);
        auto again = Json::parse(written, 64);
        if (!again.ok() || !Dynamic::deepEquals(parsed.value, again.value)) std::abort();
        if (again.value.keys() != parsed.value.keys()) std::abort();
    }
    return 0;
}
