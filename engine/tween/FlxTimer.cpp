#include "tween/FlxTimer.h"

#include "tween/FlxTimerManager.h"
#include "util/Trace.h"

#include <cmath>

FlxTimer::FlxTimer(FlxTimerManager* manager) : manager(manager) {}

FlxTimer::~FlxTimer() = default;

FlxTimerManager& FlxTimer::globalManager() {
    // Never destroyed: timers held by static objects may still cancel themselves at exit.
    static FlxTimerManager* instance = new FlxTimerManager();
    return *instance;
}

FlxTimerManager& FlxTimer::owner() const {
    return manager ? *manager : globalManager();
}

Ref<FlxTimer> FlxTimer::start(double newTime, Callback callback, int newLoops) {
    Ref<FlxTimer> self = weak_from_this().lock();
    time = std::isfinite(newTime) ? std::abs(newTime) : 0;
    loops = std::abs(newLoops);
    onComplete = std::move(callback);
    counter = 0;
    loopsCounter = 0;
    active = true;
    finished = false;
    FlxTimerManager& m = owner();
    if (m.updating) armedInUpdate = m.updateSerial;
    if (!self) {
        trace("FlxTimer started outside a Ref; it will not tick");
        return self;
    }
    if (!registered) m.add(self);
    return self;
}

Ref<FlxTimer> FlxTimer::reset(double newTime) {
    if (newTime < 0) newTime = time;
    return start(newTime, onComplete, loops);
}

void FlxTimer::cancel() {
    finished = true;
    active = false;
    if (registered) owner().remove(*this);
}

void FlxTimer::destroy() {
    cancel();
    onComplete = nullptr;
}

void FlxTimer::tick(double elapsed) {
    FlxTimerManager& m = owner();
    counter += elapsed;
    while (registered && active && !finished && armedInUpdate != m.updateSerial && counter >= time) {
        fireLoop();
        // A 0-second period would otherwise go off without end within one step.
        if (time <= 0) break;
    }
}

void FlxTimer::fireLoop() {
    counter -= time;
    ++loopsCounter;
    // Cancelled before the callback, so that starting it again from there re-arms it.
    if (loops > 0 && loopsCounter >= loops) cancel();
    if (onComplete) {
        Callback callback = onComplete; // the callback may replace or drop its own holder
        callback(*this);
    }
}
