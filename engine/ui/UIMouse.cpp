/*
 * Hit-tests boxes against the pointer, camera by camera, and keeps the count of live Block objects
 * that blocked() reports.
 */
#include "ui/UIMouse.h"

#include "core/FlxObject.h"
#include "graphics/FlxCamera.h"
#include "input/FlxMouse.h"

namespace {
// A count rather than a flag, so when Blocks nest, the end of the inner one leaves input blocked
// until the outer one ends too.
int blockDepth = 0;
}

namespace UIMouse {

bool overlapsBox(const FlxObject& object, double x, double y, double width, double height) {
    for (const auto& camera : object.getCameras()) {
        if (!camera) continue;
        FlxPoint m = FlxG::mouse.getScreenPosition(camera);
        // The box's screen position in this camera, with the object's scroll factor.
        double sx = x - camera->scroll.x * object.scrollFactor.x;
        double sy = y - camera->scroll.y * object.scrollFactor.y;
        // The left and top edges count as inside, the right and bottom ones do not, so boxes that
        // touch do not share an edge.
        if (m.x >= sx && m.x < sx + width && m.y >= sy && m.y < sy + height) return true;
    }
    return false;
}

bool overlaps(const FlxObject& object) {
    for (const auto& camera : object.getCameras()) {
        if (!camera) continue;
        FlxPoint m = FlxG::mouse.getScreenPosition(camera);
        FlxPoint p = object.getScreenPosition(camera);
        if (m.x >= p.x && m.x < p.x + object.width && m.y >= p.y && m.y < p.y + object.height) return true;
    }
    return false;
}

bool blocked() {
    return blockDepth > 0;
}

Block::Block() {
    ++blockDepth;
}
Block::~Block() {
    --blockDepth;
}

} // namespace UIMouse
