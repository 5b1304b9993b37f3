/*
 * Keeps the ordered camera list, the default draw list and the main camera FlxG::camera in step as
 * cameras come and go. add() and remove() keep a camera's ID equal to its index, and reset() and
 * resetLayers() rebuild the set through clear() and add(). Effects and the per-frame calls are
 * passed on in list order.
 */
#include "graphics/FlxCameraFrontEnd.h"

#include "core/FlxBasic.h"
#include "core/FlxG.h"
#include "graphics/FlxCamera.h"

#include <algorithm>

static FlxCameraFrontEnd camerasInstance;
FlxCameraFrontEnd& FlxG::cameras = camerasInstance;
Ref<FlxCamera> FlxG::camera;

std::vector<Ref<FlxCamera>>& FlxCameraFrontEnd::defaults() {
    return FlxBasic::defaultCameras();
}

Ref<FlxCamera> FlxCameraFrontEnd::add(Ref<FlxCamera> camera, bool defaultDrawTarget) {
    if (!camera) return camera;
    // Returns before defaultDrawTarget is looked at, so adding a listed camera again can't change
    // its default status.
    if (std::find(list.begin(), list.end(), camera) != list.end()) return camera;
    list.push_back(camera);
    camera->ID = int(list.size()) - 1;
    if (defaultDrawTarget) {
        auto& d = defaults();
        if (std::find(d.begin(), d.end(), camera) == d.end()) d.push_back(camera);
    }
    if (list.size() == 1) FlxG::camera = camera;
    return camera;
}

void FlxCameraFrontEnd::remove(const Ref<FlxCamera>& camera, bool destroy) {
    auto it = std::find(list.begin(), list.end(), camera);
    if (it == list.end()) return;
    list.erase(it);
    auto& d = defaults();
    d.erase(std::remove(d.begin(), d.end(), camera), d.end());
    // Closes the gap in the IDs: of 0, 1, 2, removing 1 turns 2 into 1. setDefaultDrawTarget()
    // sorts by these.
    for (size_t i = 0; i < list.size(); i++) list[i]->ID = int(i);
    if (FlxG::camera == camera) FlxG::camera = list.empty() ? nullptr : list.front();
    if (destroy) camera->destroy();
}

void FlxCameraFrontEnd::clear() {
    // Everything is unregistered before the first destroy(), while `old` keeps the cameras alive
    // until the loop ends.
    auto old = std::move(list);
    list.clear();
    defaults().clear();
    FlxG::camera.reset();
    for (auto& c : old) c->destroy();
}

void FlxCameraFrontEnd::reset(Ref<FlxCamera> newCamera) {
    // Read before clear(), which drops the main camera it comes from. Only a camera created here
    // gets this colour; one passed in keeps its own.
    uint32_t bg = getBgColor();
    clear();
    if (!newCamera) {
        newCamera = make<FlxCamera>(0, 0, FlxG::width, FlxG::height);
        newCamera->bgColor = bg;
    }
    add(newCamera);
    FlxG::camera = newCamera;
}

void FlxCameraFrontEnd::resetLayers(std::initializer_list<Ref<FlxCamera>> layers) {
    if (layers.size() == 0) return reset();
    reset(*layers.begin());
    for (auto it = layers.begin() + 1; it != layers.end(); ++it) {
        (*it)->bgColor = 0x00000000;
        add(*it, false);
    }
    defaults() = {*layers.begin()};
}

void FlxCameraFrontEnd::setDefaultDrawTarget(const Ref<FlxCamera>& camera, bool value) {
    if (!camera || std::find(list.begin(), list.end(), camera) == list.end()) return;
    auto& d = defaults();
    auto it = std::find(d.begin(), d.end(), camera);
    if (value && it == d.end()) {
        // Keep the default list in camera order.
        d.push_back(camera);
        // Defaults 0 and 2 plus a new 1 stand as 0, 2, 1 until this sorts them.
        std::stable_sort(d.begin(), d.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
    } else if (!value && it != d.end()) {
        d.erase(it);
    }
}

uint32_t FlxCameraFrontEnd::getBgColor() const {
    return FlxG::camera ? FlxG::camera->bgColor : 0xFF000000u;
}

void FlxCameraFrontEnd::setBgColor(uint32_t color) {
    for (auto& c : list) c->bgColor = color;
}

void FlxCameraFrontEnd::flash(uint32_t color, double duration, std::function<void()> onComplete, bool force) {
    // Each camera gets its own copy of onComplete, so three cameras are handed it three times.
    for (auto& c : std::vector<Ref<FlxCamera>>(list)) c->flash(color, duration, onComplete, force);
}

void FlxCameraFrontEnd::fade(uint32_t color, double duration, bool fadeIn, std::function<void()> onComplete,
                             bool force) {
    for (auto& c : std::vector<Ref<FlxCamera>>(list)) c->fade(color, duration, fadeIn, onComplete, force);
}

void FlxCameraFrontEnd::shake(double intensity, double duration, std::function<void()> onComplete, bool force,
                              FlxAxes axes) {
    for (auto& c : std::vector<Ref<FlxCamera>>(list)) c->shake(intensity, duration, onComplete, force, axes);
}

// A camera added during the walk waits for the next call.
void FlxCameraFrontEnd::update(double elapsed) {
    // A callback may add or remove cameras: walk a copy.
    for (auto& c : std::vector<Ref<FlxCamera>>(list))
        if (c && c->exists && c->active) c->update(elapsed);
}

void FlxCameraFrontEnd::lock() {
    for (auto& c : list)
        if (c && c->exists && c->visible) c->lock();
}

// Needs the same test as lock(), which empties the draw list a camera submits here.
void FlxCameraFrontEnd::render() {
    for (auto& c : list)
        if (c && c->exists && c->visible) c->render();
}

void FlxCameraFrontEnd::unlock() {
    for (auto& c : list)
        if (c) c->unlock();
}
