/*
 * Answers each request with null and names only the first refused key in the trace, once per
 * process.
 */
#include "animateatlas/AtlasFrameMaker.h"

#include "graphics/FlxFramesCollection.h"
#include "util/Trace.h"

Ref<FlxFramesCollection> AtlasFrameMaker::construct(const std::string& key) {
    static bool traced = false;
    if (!traced) {
        traced = true;
        trace("Animate atlases are not read yet; \"" + key + "\" gets no frames");
    }
    return nullptr;
}
