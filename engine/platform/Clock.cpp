/*
 * Serves one time reading from either of two sources, the performance counter or a manual base
 * plus counted steps, and carries the reading over when switching unless a reset to zero is asked
 * for.
 */
#include "platform/Clock.h"

#include <SDL.h>
#include <chrono>
#include <thread>

Clock& Clock::global() {
    static Clock clock;
    return clock;
}

Clock::Clock()
    : origin(SDL_GetPerformanceCounter()), frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

void Clock::setManualMs(double ms) {
    manualBaseMs = ms;
    manualStepMs = 0;
    manualSteps = 0;
}

void Clock::setManual(bool on, bool resetToZero) {
    if (on == manual) {
        if (on && resetToZero) setManualMs(0);
        return;
    }
    if (on) {
        // nowMs() has to be read while manual is still false, or it would return the old manual
        // time.
        setManualMs(resetToZero ? 0 : nowMs());
        manual = true;
    } else {
        // Real time carries on from the manual reading, so time never runs backwards.
        double at = manualMs();
        manual = false;
        origin = SDL_GetPerformanceCounter() - static_cast<std::uint64_t>(at / 1000.0 * frequency);
    }
}

void Clock::advance(double ms) {
    if (!manual || !(ms > 0)) return;
    // A new step size first folds the elapsed time into the base: three steps of 16 and one of 10
    // give 48 + 1 * 10 = 58 ms.
    if (ms != manualStepMs) {
        setManualMs(manualMs());
        manualStepMs = ms;
    }
    ++manualSteps;
}

double Clock::nowMs() const {
    if (manual) return manualMs();
    return static_cast<double>(SDL_GetPerformanceCounter() - origin) * 1000.0 / frequency;
}

std::int64_t Clock::ticks() const {
    return static_cast<std::int64_t>(nowMs());
}

void Clock::sleepMs(double ms) const {
    if (manual || ms <= 0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<std::int64_t>(ms * 1000)));
}
