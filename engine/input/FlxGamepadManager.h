#pragma once
// The pads front end (FlxG::gamepads). Pads get the lowest free slot when they connect (slots are
// reused; a disconnected pad leaves a null hole). Every event names a pad by an opaque device key
// (the OS instance id, or an id made up by the headless injector).

#include "core/FlxG.h"
#include "core/Ref.h"
#include "input/FlxGamepad.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class FlxGamepadManager : public FlxUpdatable {
public:
    using PadListener = std::function<void(FlxGamepad&)>;

    bool enabled = true;
    double globalDeadZone = 0.15;

    int numActiveGamepads() const;
    // Slot i, or null (hole or beyond the list).
    Ref<FlxGamepad> getByID(int id) const;
    // The most recently connected pad (null once it disconnects); the first connected likewise.
    Ref<FlxGamepad> lastActive() const { return lastActivePad.lock(); }
    Ref<FlxGamepad> firstActive() const { return firstActivePad.lock(); }
    // The first pad with any input now, or null; and its slot or -1.
    Ref<FlxGamepad> getFirstActiveGamepad() const;
    int getFirstActiveGamepadID() const;
    std::vector<Ref<FlxGamepad>> getActiveGamepads() const;

    bool anyPressed(int inputID) const;
    bool anyJustPressed(int inputID) const;
    bool anyJustReleased(int inputID) const;
    bool anyButton() const;
    bool anyInput() const;

    int addConnectListener(PadListener listener);
    int addDisconnectListener(PadListener listener);
    void removeListener(int id);

    // OS path (SDL controller events and headless injection). deviceAdded returns the slot.
    int deviceAdded(int deviceKey, const std::string& name);
    void deviceRemoved(int deviceKey);
    void buttonEvent(int deviceKey, int inputID, bool down);
    void axisEvent(int deviceKey, FlxGamepad::Axis axis, double value);
    // The pad of a device key, or null.
    Ref<FlxGamepad> byDeviceKey(int deviceKey) const;

    void update(double elapsed) override;
    void reset() override;
    // Drops every pad (tests; the OS path re-adds connected pads at start).
    void clear();

private:
    std::vector<Ref<FlxGamepad>> slots;
    std::map<int, int> keyToSlot;
    WeakRef<FlxGamepad> lastActivePad;
    WeakRef<FlxGamepad> firstActivePad;
    std::vector<std::pair<int, PadListener>> connectListeners;
    std::vector<std::pair<int, PadListener>> disconnectListeners;
    int nextListenerId = 1;
};
