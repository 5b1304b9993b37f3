// Sparrow atlas text: parsed, then turned into frames over a small image and drawn once.
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "util/Trace.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        Trace::setSink([](const std::string&) {});
        FlxG::cameras.reset();
        return true;
    }();
    (void)ready;
    std::string xml(reinterpret_cast<const char*>(data), size);
    // Always treated as text, never as a path.
    if (xml.empty() || xml[0] != '<') xml.insert(0, "<");
    auto graphic = FlxGraphic::fromBitmapData(make<BitmapData>(32, 16, true, 0xFFFFFFFF), false, "", false);
    auto frames = FlxAtlasFrames::fromSparrow(graphic, xml);
    if (frames) {
        FlxSprite s;
        s.setFrames(frames);
        s.animation.addByPrefix("a", "");
        s.animation.play("a");
        s.update(0.1);
        FlxG::camera->lock();
        s.drawOn(*FlxG::camera);
        for (size_t i = 0; i < frames->numFrames(); i++) s.getPixelAt(i % 7, i % 5);
    }
    return 0;
}
