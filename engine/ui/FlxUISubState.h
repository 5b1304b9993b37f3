#pragma once
// A substate built from UI widgets: while it is the deepest open UI (sub)state, widget events go to
// its getEvent.

#include "core/FlxSubState.h"
#include "ui/FlxUIState.h"

class FlxUISubState : public FlxSubState, public IFlxUIState {
public:
    using FlxSubState::FlxSubState;

    void getEvent(const std::string& name, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) override {}
    std::string_view className() const override { return "flixel.addons.ui.FlxUISubState"; }
};
