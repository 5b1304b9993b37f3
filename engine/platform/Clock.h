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
    double manualMs = 0;
    std::uint64_t origin = 0;
    double frequency = 1;
};
