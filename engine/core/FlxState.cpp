/*
 * Runs a state together with the substate open over it. Requests wait in requestedSubState and
 * requestSubStateReset until tryUpdate() hands them to resetSubState(), which closes the old
 * substate before opening the new one. A substate is itself a state, so the same path repeats down
 * a chain of them.
 */
#include "core/FlxState.h"

#include "core/FlxG.h"
#include "core/FlxSubState.h"
#include "graphics/FlxCameraFrontEnd.h"

FlxState::FlxState(int maxSize) : FlxGroup(maxSize) {}

FlxState::~FlxState() = default;

void FlxState::tryUpdate(double elapsed) {
    if (destroyed) return;
    if (persistentUpdate || !subState) update(elapsed);
    if (requestSubStateReset) {
        // Cleared before the swap, so a request made by the new substate's create() or
        // openCallback survives to the next tryUpdate().
        requestSubStateReset = false;
        resetSubState();
    }
    if (subState) {
        Ref<FlxSubState> held = subState;
        held->tryUpdate(elapsed);
    }
}

void FlxState::openSubState(Ref<FlxSubState> sub) {
    requestSubStateReset = true;
    requestedSubState = std::move(sub);
}

void FlxState::closeSubState() {
    // With no open pending, requestedSubState is null and the swap ends with no substate.
    requestSubStateReset = true;
}

void FlxState::resetSubState() {
    if (subState) {
        Ref<FlxSubState> old = subState;
        if (old->closeCallback) old->closeCallback();
        subStateClosed.dispatch(old.get());
        if (destroySubStates) old->destroy();
    }
    subState = std::move(requestedSubState);
    requestedSubState = nullptr;
    if (!subState) return;

    Ref<FlxSubState> sub = subState;
    if (!persistentUpdate) FlxG::inputs.reset();
    // Needs this state to be held by a Ref, or shared_from_this() throws. Set before create(), so
    // create() may already call close().
    sub->parent = std::static_pointer_cast<FlxState>(shared_from_this());
    if (!sub->created) {
        sub->created = true;
        sub->create();
    }
    if (sub->openCallback) sub->openCallback();
    subStateOpened.dispatch(sub.get());
}

void FlxState::draw() {
    if (destroyed) return;
    if (persistentDraw || !subState) FlxGroup::draw();
    if (subState) {
        Ref<FlxSubState> held = subState;
        held->draw();
    }
}

void FlxState::destroy() {
    if (destroyed) return;
    if (subState) {
        Ref<FlxSubState> held = std::move(subState);
        subState = nullptr;
        held->destroy();
    }
    requestedSubState = nullptr;
    requestSubStateReset = false;
    subStateOpened.removeAll();
    subStateClosed.removeAll();
    FlxGroup::destroy();
}

std::uint32_t FlxState::getBgColor() const {
    return FlxG::cameras.getBgColor();
}

void FlxState::setBgColor(std::uint32_t color) {
    FlxG::cameras.setBgColor(color);
}
