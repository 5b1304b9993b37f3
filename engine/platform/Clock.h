#pragma once
// The engine clock. Real: the SDL performance counter since the clock was made. Manual: moved only by
// advance() (tests, the headless harness); the null audio device follows it too.

#include <cstdint>

class Clock {
public:
    // The one clock everything reads.
    static Clock& global();

    // Switches to manual time, starting at the current reading (or at 0 when reset).
    void setManual(bool manual, bool resetToZero = true);
    bool isManual() const { return manual; }
    // Manual only: moves time forward by ms (negative ignored).
    void advance(double ms);

    // Milliseconds since start, fractional.
    double nowMs() const;
    // Whole milliseconds since start.
    std::int64_t ticks() const;
    double nowSeconds() const { return nowMs() / 1000.0; }

    // Blocks for about ms of real time (the window loop's pacing); returns at once when manual.
    void sleepMs(double ms) const;

private:
    Clock();
    bool manual = false;
    // Manual time is the time of the last change of step plus a count of equal steps since, so a
    // run of equal frames lands each frame on the exact multiple (frame 3 of 1000/60 ms is 50 ms,
    // not 49.999...): adding the steps one by one drifts, and the whole-ms ticks of a frame would
    // depend on how many frames came before.
    double manualBaseMs = 0;
    double manualStepMs = 0;
    std::int64_t manualSteps = 0;
    double manualMs() const { return manualBaseMs + manualStepMs * static_cast<double>(manualSteps); }
    void setManualMs(double ms);
    std::uint64_t origin = 0;
    double frequency = 1;
};
