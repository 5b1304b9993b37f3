/*
 * Ticks timers and keeps them alive while registered. The list and each timer's `registered` flag
 * change together, and loops that run callbacks walk a copy of the list because callbacks may
 * change it.
 */
#include "tween/FlxTimerManager.h"

#include "tween/FlxTimer.h"

#include <algorithm>

FlxTimerManager::~FlxTimerManager() {
    // Timers held elsewhere can outlive the manager and must not believe they are still listed.
    for (auto& timer : timers) timer->registered = false;
}

void FlxTimerManager::update(double elapsed) {
    updating = true;
    ++updateSerial;
    // A copy, so callbacks may start, cancel or drop timers; those started now wait a step.
    std::vector<Ref<FlxTimer>> list = timers;
    for (auto& timer : list) {
        // Checked at its turn, since an earlier callback in this step may have cancelled or
        // restarted this timer.
        if (timer->registered && timer->active && !timer->finished && timer->armedInUpdate != updateSerial)
            timer->tick(elapsed);
    }
    updating = false;
}

void FlxTimerManager::add(const Ref<FlxTimer>& timer) {
    if (!timer || timer->registered) return;
    timer->manager = this;
    timer->registered = true;
    timers.push_back(timer);
}

void FlxTimerManager::remove(FlxTimer& timer) {
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](const Ref<FlxTimer>& t) { return t.get() == &timer; });
    if (it == timers.end()) return;
    // The list may hold the last reference; this one keeps the timer alive until the function
    // returns.
    Ref<FlxTimer> keep = *it;
    keep->registered = false;
    timers.erase(it);
}

void FlxTimerManager::clear() {
    std::vector<Ref<FlxTimer>> list = std::move(timers);
    timers.clear();
    // Dropped timers know it, so starting one later registers it again.
    for (auto& timer : list) timer->registered = false;
}

void FlxTimerManager::completeAll() {
    std::vector<Ref<FlxTimer>> list = timers;
    for (auto& timer : list) {
        if (timer->loops <= 0) continue;
        for (int n = timer->loops - timer->loopsCounter; n > 0; --n) {
            // Each callback may cancel, pause or drop the timer, which ends its run here.
            if (!timer->registered || !timer->active || timer->finished) break;
            // A full period, so that fireLoop() leaves the counter at 0.
            timer->counter = timer->time;
            timer->fireLoop();
        }
    }
}

void FlxTimerManager::forEach(const std::function<void(FlxTimer&)>& fn) const {
    std::vector<Ref<FlxTimer>> list = timers;
    for (auto& timer : list) fn(*timer);
}
