#pragma once
// Work finished on other threads (HTTP answers, file dialogs) is posted here and run on the main
// thread by pump(), once per step. The shared instance is an updatable: the first request made on the
// main thread adds it to FlxG::plugins, so a running game pumps it each step; tests pump it by hand.

#include "core/FlxG.h"

#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue : public FlxUpdatable {
public:
    static MainThreadQueue& shared();

    // Thread-safe.
    void post(std::function<void()> task);
    // Runs everything posted so far, in posting order; tasks posted while running wait for the next pump.
    // Returns how many ran.
    int pump();
    std::size_t pending() const;

    void update(double) override { pump(); }
    // Adds this queue to FlxG::plugins once; main thread only.
    void ensureRegistered();

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    bool registered = false;
};
