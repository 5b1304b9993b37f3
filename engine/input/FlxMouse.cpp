/*
 * Collects pointer, button and wheel events as they arrive and turns them into the per-step values
 * that game code reads. The handlers only store moves and wheel deltas, which show in the public
 * fields after the next update(), whereas buttons change state at once and a release runs the up
 * listeners immediately. Screen positions are game pixels mapped through a camera's place and
 * zoom, and world positions add its scroll.
 */
#include "input/FlxMouse.h"

#include "core/FlxObject.h"
#include "graphics/FlxCamera.h"

#include <algorithm>
#include <cmath>

static FlxMouse mouseInstance;
FlxMouse& FlxG::mouse = mouseInstance;

FlxPoint FlxMouse::toCameraScreen(double gx, double gy, double camX, double camY, double camW, double camH,
                                  double zoom) {
    if (zoom == 0) zoom = 1;
    // Zoom works about the camera's centre. With camX 0, camW 640 and zoom 2, game pixel 320 gives
    // (320 + 320) / 2 = 320, while the left edge 0 gives (0 + 320) / 2 = 160.
    return {(gx - camX + 0.5 * camW * (zoom - 1)) / zoom, (gy - camY + 0.5 * camH * (zoom - 1)) / zoom};
}

Ref<FlxCamera> FlxMouse::mainCamera() const {
    return FlxG::camera;
}

FlxPoint FlxMouse::getScreenPosition(const Ref<FlxCamera>& camera) const {
    Ref<FlxCamera> cam = camera ? camera : mainCamera();
    if (cam) return toCameraScreen(gameX, gameY, cam->x, cam->y, cam->width, cam->height, cam->getZoom());
    return {gameX, gameY};
}

FlxPoint FlxMouse::getWorldPosition(const Ref<FlxCamera>& camera) const {
    Ref<FlxCamera> cam = camera ? camera : mainCamera();
    FlxPoint p = getScreenPosition(cam);
    if (cam) p = p + cam->scroll;
    return p;
}

bool FlxMouse::overlaps(const FlxObject& object, const Ref<FlxCamera>& camera) const {
    // The main camera's world position is used whatever camera is asked for, as the engine does:
    // it is taken back by that camera's scroll and compared with the object's box on that camera.
    Ref<FlxCamera> cam = camera ? camera : mainCamera();
    double px = x, py = y;
    if (cam) px -= cam->scroll.x, py -= cam->scroll.y;
    FlxPoint screen = object.getScreenPosition(cam);
    // Strict comparisons leave out the box's edges, so an object of zero width or height is never
    // hit.
    return px > screen.x && px < screen.x + object.width && py > screen.y && py < screen.y + object.height;
}

void FlxMouse::update(double) {
    left.update();
    right.update();
    middle.update();
    // Compared in game pixels, so a scrolling camera can change x and y without setting justMoved.
    moved = gameX != lastGameX || gameY != lastGameY;
    lastGameX = gameX;
    lastGameY = gameY;
    FlxPoint screen = getScreenPosition();
    FlxPoint world = getWorldPosition();
    screenX = static_cast<int>(std::trunc(screen.x));
    screenY = static_cast<int>(std::trunc(screen.y));
    x = static_cast<int>(std::trunc(world.x));
    y = static_cast<int>(std::trunc(world.y));
    wheel = wheelPending ? pendingWheel : 0;
    wheelPending = false;
    pendingWheel = 0;
}

void FlxMouse::reset() {
    left.release();
    right.release();
    middle.release();
    wheel = 0;
    wheelPending = false;
    pendingWheel = 0;
}

void FlxMouse::forgetPosition() {
    // Current and last position are cleared together; otherwise the next update() could see a
    // difference and report a move.
    gameX = gameY = lastGameX = lastGameY = 0;
    x = y = screenX = screenY = 0;
    moved = false;
}

void FlxMouse::onMove(double gx, double gy) {
    // A stored NaN would compare unequal to its own copy at each update(), keeping justMoved true,
    // and its conversion to int would be undefined.
    if (!enabled || !std::isfinite(gx) || !std::isfinite(gy)) return;
    gameX = gx;
    gameY = gy;
}

void FlxMouse::onButton(int button, bool down) {
    if (!enabled) return;
    FlxInput* input = button == 0 ? &left : button == 1 ? &right : button == 2 ? &middle : nullptr;
    if (!input) return;
    if (down) {
        input->press();
        return;
    }
    input->release();
    // Walks a copy because a listener may change upListeners, which would invalidate the loop's
    // iterators.
    auto snapshot = upListeners;
    for (auto& [id, fn] : snapshot) {
        bool stillThere = std::any_of(upListeners.begin(), upListeners.end(),
                                      [id = id](const auto& e) { return e.first == id; });
        if (stillThere && fn) fn(button);
    }
}

int FlxMouse::addUpListener(std::function<void(int)> listener) {
    int id = nextListenerId++;
    upListeners.emplace_back(id, std::move(listener));
    return id;
}

void FlxMouse::removeUpListener(int id) {
    std::erase_if(upListeners, [id](const auto& e) { return e.first == id; });
}

void FlxMouse::onWheel(int delta) {
    if (!enabled) return;
    // The last event wins; events are not summed.
    pendingWheel = delta;
    wheelPending = true;
}
