// Animate atlas texts: Animation.json and spritemap.json (split at the first NUL byte), parsed, played
// and rendered into frames over a small image.
#include "animate/AtlasFrameMaker.h"

#include "util/Trace.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        Trace::setSink([](const std::string&) {});
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t cut = text.find('\0');
    std::string animation = text.substr(0, cut);
    std::string spritemap = cut == std::string::npos ? std::string("{}") : text.substr(cut + 1);
    auto texture = make<BitmapData>(16, 16, true, 0xFF336699);
    auto frames =
        AtlasFrameMaker::fromData(animation, spritemap, texture, std::nullopt, (size & 1) != 0, "fuzz");
    (void)frames;
    return 0;
}
