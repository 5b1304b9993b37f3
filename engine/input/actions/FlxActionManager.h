#pragma once
// Holds action sets and updates the ones activated for some device each step. Added to FlxG::inputs
// after the devices; only one manager does anything (the first one updated), a second is inert.

#include "core/FlxG.h"
#include "core/Ref.h"
#include "input/FlxInputDevice.h"
#include "input/actions/FlxActionSet.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class FlxActionManager : public FlxUpdatable {
public:
    enum class ResetPolicy { NONE, DEFAULT_SET_ONLY, ALL_SETS };

    FlxActionManager() = default;
    ~FlxActionManager() override;

    ResetPolicy resetOnStateSwitch = ResetPolicy::DEFAULT_SET_ONLY;
    std::vector<Ref<FlxActionSet>> sets;

    // Into set `indexOfSet`; -1 = the "default" set, created and activated for all devices when missing.
    bool addAction(const Ref<FlxActionDigital>& action, int indexOfSet = -1);
    bool addAction(const Ref<FlxActionAnalog>& action, int indexOfSet = -1);
    bool addActions(const std::vector<Ref<FlxActionDigital>>& actions, int indexOfSet = -1);
    bool removeAction(const Ref<FlxActionDigital>& action, int indexOfSet);

    // Returns the set's index (its old one if already present). A new set is inactive until activated.
    int addSet(const Ref<FlxActionSet>& set);
    void removeSet(const Ref<FlxActionSet>& set, bool destroy = true);
    int getSetIndex(const std::string& name) const;
    Ref<FlxActionSet> getSet(int index) const;

    // Makes set `index` the active one for a device (deviceID: a pad slot or FlxInputDeviceID); ALL
    // activates it for every device.
    void activateSet(int index, FlxInputDevice device, int deviceID = FlxInputDeviceID::ALL);
    void deactivateSet(int index, int deviceID = FlxInputDeviceID::ALL);
    // The set active for a device, or -1.
    int getSetActivatedForDevice(FlxInputDevice device, int deviceID = FlxInputDeviceID::ALL) const;

    void update(double elapsed) override;
    void onStateSwitch() override;
    void destroy();

private:
    void refreshActive();
    // (device, deviceID) → set index.
    std::map<std::pair<FlxInputDevice, int>, int> activeSets;
    static FlxActionManager* owner;
};
