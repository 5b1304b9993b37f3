// Game Jolt answers: any body parsed into the key:value map, whose entries keep the form the client
// relies on (no line breaks, tabs or quotes left, a key before every value).
#include "online/FlxGameJolt.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : quillkit::api::FlxGameJolt::parseAnswer(text))
        if ((key + value).find_first_of("\r\n\t\"") != std::string::npos ||
            key.find(':') != std::string::npos)
            std::abort();
    return 0;
}
