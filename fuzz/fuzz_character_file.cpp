// Character files on arbitrary contents: reading one must never crash, hang or throw, and the record
// keeps its promises (colours only from a list of three or more, no image name the checker refuses).
#include "content/CharacterFile.h"
#include "content/NameChecker.h"

#include "util/Json.h"
#include "util/Trace.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Trace::setSink([](const std::string&) {}), true);
    (void)quiet;
    const auto parsed = Json::parse(std::string(reinterpret_cast<const char*>(data), size));
    const CharacterFile file = CharacterFile::parse(parsed.ok() ? parsed.value : Dynamic());
    if (file.healthbarColors && file.healthbarColors->size() < 3) std::abort();
    if (!file.image.empty() && !NameChecker::check(file.image, "character image")) std::abort();
    return 0;
}
