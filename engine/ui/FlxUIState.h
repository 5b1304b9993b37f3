#pragma once
// The base of screens built from UI widgets (a transitionable state). Widgets report through event(): the
// name, the widget, its data and extra parameters go to getEvent() of the deepest open UI state (a UI
// substate open over a UI screen gets them, not the screen).

#include "core/FlxTransitionableState.h"
#include "util/Dynamic.h"

#include <string>
#include <vector>

class FlxBasic;

// Anything that takes widget events: UI states and UI substates.
class IFlxUIState {
public:
    virtual ~IFlxUIState() = default;
    virtual void getEvent(const std::string& name, FlxBasic* sender, const Dynamic& data,
                          const std::vector<Dynamic>& params) = 0;
};

class FlxUIState : public FlxTransitionableState, public IFlxUIState {
public:
    using FlxTransitionableState::FlxTransitionableState;

    void getEvent(const std::string& name, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) override {}
    std::string_view className() const override { return "flixel.addons.ui.FlxUIState"; }

    // The current state, or its deepest chain of open substates that take UI events; null when the
    // current state takes none.
    static IFlxUIState* getLeafUIState();
    // Sends a widget event to getLeafUIState(); nothing when there is none.
    static void event(const std::string& name, FlxBasic* sender, const Dynamic& data = Dynamic(),
                      const std::vector<Dynamic>& params = {});
};
