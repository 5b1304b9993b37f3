/*
 * Finds the innermost UI state and hands it widget events. The walk down stops above the first
 * substate that takes no UI events, even if a UI substate is open further down.
 */
#include "ui/FlxUIState.h"

#include "core/FlxG.h"
#include "core/FlxSubState.h"

IFlxUIState* FlxUIState::getLeafUIState() {
    FlxState* state = FlxG::state();
    if (!state) return nullptr;
    while (state->subState && dynamic_cast<IFlxUIState*>(state->subState.get()))
        state = state->subState.get();
    return dynamic_cast<IFlxUIState*>(state);
}

void FlxUIState::event(const std::string& name, FlxBasic* sender, const Dynamic& data,
                       const std::vector<Dynamic>& params) {
    if (IFlxUIState* leaf = getLeafUIState()) leaf->getEvent(name, sender, data, params);
}
