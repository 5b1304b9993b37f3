// Packer atlas text: parsed line by line, then turned into frames over a small image.
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxGraphic.h"
#include "util/Trace.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Trace::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<FlxAtlasFrames::Entry> entries;
    std::string error;
    FlxAtlasFrames::parsePacker(text, entries, error);
    // A trailing newline marks it as text, never a path.
    auto graphic = FlxGraphic::fromBitmapData(make<BitmapData>(16, 16, true, 0), false, "", false);
    auto frames = FlxAtlasFrames::fromSpriteSheetPacker(graphic, text + "\n");
    if (frames)
        for (const auto& f : frames->frames) f->sourceToImage(f->sourceSize.x, f->sourceSize.y);
    return 0;
}
