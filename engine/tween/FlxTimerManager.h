#pragma once
// Runs every registered timer once per step. A game plugin, updated before the tween manager; a
// state switch drops every timer.

#include "core/FlxG.h"
#include "core/Ref.h"

#include <functional>
#include <vector>

class FlxTimer;

class FlxTimerManager : public FlxUpdatable {
public:
    FlxTimerManager() = default;
    ~FlxTimerManager() override;
    FlxTimerManager(const FlxTimerManager&) = delete;
    FlxTimerManager& operator=(const FlxTimerManager&) = delete;

    void update(double elapsed) override;
    void onStateSwitch() override { clear(); }

    void add(const Ref<FlxTimer>& timer);
    void remove(FlxTimer& timer);
    // Unregisters every timer; each can be started again later.
    void clear();
    // Runs every unfinished timer with a limited number of loops to its end, each loop calling back.
    void completeAll();
    void forEach(const std::function<void(FlxTimer&)>& fn) const;
    size_t size() const { return timers.size(); }

private:
    friend class FlxTimer;
    std::vector<Ref<FlxTimer>> timers;
    bool updating = false;
    long updateSerial = 0;
};
