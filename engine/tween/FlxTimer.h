#pragma once
// A countdown that calls back once per elapsed loop. Timers live in Ref<FlxTimer>; while running,
// their manager holds them, so a started timer needs no other owner.
//
//   auto t = make<FlxTimer>();
//   t->start(0.5, [](FlxTimer& timer) { /* timer.loopsLeft() loops still to come */ }, 3);

#include "core/Ref.h"

#include <functional>
#include <memory>

class FlxTimerManager;

class FlxTimer : public std::enable_shared_from_this<FlxTimer> {
public:
    using Callback = std::function<void(FlxTimer&)>;

    // A timer of the given manager; null means the global one.
    explicit FlxTimer(FlxTimerManager* manager = nullptr);
    ~FlxTimer();
    FlxTimer(const FlxTimer&) = delete;
    FlxTimer& operator=(const FlxTimer&) = delete;

    // The manager the game updates before the tweens and the state.
    static FlxTimerManager& globalManager();

    // Seconds per loop.
    double time = 0;
    // Loops to run; 0 runs without end.
    int loops = 0;
    // False pauses a running timer.
    bool active = false;
    // Set once the last loop has gone off (or by cancel()).
    bool finished = false;
    Callback onComplete;

    // (Re)starts with fresh counters and registers with the manager. Negative values count as
    // their magnitude. Returns this timer.
    Ref<FlxTimer> start(double time = 1, Callback onComplete = {}, int loops = 1);
    // Starts again with the same callback and loops; a negative time keeps the current one.
    Ref<FlxTimer> reset(double newTime = -1);
    // Stops and unregisters; safe from inside the callback.
    void cancel();
    // Cancels and drops the callback (and what it captured).
    void destroy();

    double timeLeft() const { return time - counter; }
    double elapsedTime() const { return counter; }
    // Loops still to come; during a callback, not counting the one that just went off.
    int loopsLeft() const { return loops - loopsCounter; }
    int elapsedLoops() const { return loopsCounter; }
    // Part of the current loop done, 0..1 (0 for a 0-second timer).
    double progress() const { return time > 0 ? counter / time : 0; }

private:
    friend class FlxTimerManager;
    FlxTimerManager& owner() const;
    // Advances by one step, calling back once per loop that went off.
    void tick(double elapsed);
    // One loop goes off: counters, the end when it was the last, then the callback.
    void fireLoop();

    FlxTimerManager* manager;
    double counter = 0;
    int loopsCounter = 0;
    bool registered = false;
    // The manager's update serial at which this timer was (re)started from inside an update; such a
    // timer waits for the next step.
    long armedInUpdate = -1;
};
