/*
 * Runs one repeating timer per blinking object and toggles the object's visibility on each tick. A
 * static map from object address to flicker holds the running ones, and release takes an entry out
 * again. A flicker ends through its last tick, which applies endVisibility and calls the
 * completion callback, or through stop, which does neither.
 */
#include "display/FlxFlicker.h"

#include "tween/FlxTimer.h"

#include <unordered_map>

namespace {
std::unordered_map<const FlxObject*, Ref<FlxFlicker>>& running() {
    static std::unordered_map<const FlxObject*, Ref<FlxFlicker>> map;
    return map;
}

Ref<FlxFlicker> find(const FlxObject* object) {
    auto it = running().find(object);
    if (it == running().end()) return nullptr;
    // A flicker whose object is gone (or was replaced at the same address) no longer counts.
    if (it->second->object.lock().get() != object) {
        running().erase(it);
        return nullptr;
    }
    return it->second;
}
} // namespace

Ref<FlxFlicker> FlxFlicker::flicker(const Ref<FlxObject>& object, double duration, double interval,
                                    bool endVisibility, bool forceRestart, Callback completion,
                                    Callback progress) {
    if (!object) return nullptr;
    if (auto existing = find(object.get())) {
        if (!forceRestart) return existing;
        existing->stop();
    }
    auto f = make<FlxFlicker>();
    f->object = object;
    f->duration = duration;
    f->interval = interval > 0 ? interval : 0.04;
    f->endVisibility = endVisibility;
    f->completionCallback = std::move(completion);
    f->progressCallback = std::move(progress);
    f->timer = make<FlxTimer>();
    // Number of toggles, rounded down: 0.5 seconds at 0.2 gives 2. A duration of 0 or less gives
    // 0, which runs until stopped.
    int loops = duration > 0 ? int(duration / f->interval) : 0;
    // A flicker shorter than one interval still ends (0 loops would run for ever).
    if (duration > 0 && loops == 0) loops = 1;
    // The flicker owns the timer and the timer its callback; a strong reference here would close a
    // cycle.
    std::weak_ptr<FlxFlicker> weak = f;
    f->timer->start(
        f->interval,
        [weak](FlxTimer&) {
            if (auto self = weak.lock()) self->tick();
        },
        loops);
    running()[object.get()] = f;
    return f;
}

bool FlxFlicker::isFlickering(const FlxObject* object) {
    return find(object) != nullptr;
}

void FlxFlicker::stopFlickering(const FlxObject* object) {
    if (auto f = find(object)) f->stop();
}

void FlxFlicker::tick() {
    auto obj = object.lock();
    if (!obj) {
        release();
        return;
    }
    obj->visible = !obj->visible;
    if (progressCallback) progressCallback(*this);
    if (timer && timer->loops > 0 && timer->loopsLeft() == 0) {
        // Set before the completion callback, so the callback can still change it.
        obj->visible = endVisibility;
        // The map may hold the last reference to us: stay alive through the callback.
        auto keep = find(obj.get());
        if (completionCallback) completionCallback(*this);
        release();
    }
}

void FlxFlicker::stop() {
    if (timer) timer->cancel();
    if (auto obj = object.lock()) obj->visible = true;
    release();
}

void FlxFlicker::release() {
    if (timer) timer->cancel();
    auto obj = object.lock();
    auto it = obj ? running().find(obj.get()) : running().end();
    // Erases only its own entry, as a callback may already have started a new flicker on the same
    // object.
    if (it != running().end() && it->second.get() == this) running().erase(it);
}
