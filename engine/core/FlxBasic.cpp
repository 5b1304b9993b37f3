/*
 * Keeps the ids, life-cycle flags and camera choice shared by engine objects. Cameras are looked
 * up at call time, so an object without its own list follows later changes to the default one.
 * Killing can be undone by revive(), destroying cannot.
 */
#include "core/FlxBasic.h"

int FlxBasic::idCounter = 0;

FlxBasic::FlxBasic() : ID(idCounter++) {}

FlxBasic::~FlxBasic() = default;

std::vector<Ref<FlxCamera>>& FlxBasic::defaultCameras() {
    static std::vector<Ref<FlxCamera>> list;
    return list;
}

const std::vector<Ref<FlxCamera>>& FlxBasic::getCameras() const {
    // An own list that is empty still counts as own: it does not fall back to the default.
    return cameras ? *cameras : defaultCameras();
}

void FlxBasic::setCameras(std::vector<Ref<FlxCamera>> list) {
    // Makes a new vector rather than editing the old one, so anyone still sharing the old pointer
    // sees no change.
    cameras = std::make_shared<std::vector<Ref<FlxCamera>>>(std::move(list));
}

Ref<FlxCamera> FlxBasic::getCamera() const {
    const auto& list = getCameras();
    return list.empty() ? nullptr : list.front();
}

void FlxBasic::setCamera(Ref<FlxCamera> camera) {
    if (!camera) {
        // Null means back to the default list, not a list holding a null camera.
        cameras.reset();
        return;
    }
    setCameras({std::move(camera)});
}

void FlxBasic::kill() {
    alive = false;
    exists = false;
}

void FlxBasic::revive() {
    // A destroyed object stays inert.
    if (destroyed) return;
    alive = true;
    exists = true;
}

void FlxBasic::destroy() {
    exists = false;
    destroyed = true;
    cameras.reset();
}
