#pragma once
// A screen: a group with a create() step, an optional open substate and the switch hooks.

#include "core/FlxGroup.h"
#include "core/FlxTypedSignal.h"

#include <cstdint>
#include <functional>

class FlxSubState;

class FlxState : public FlxGroup {
public:
    explicit FlxState(int maxSize = 0);
    ~FlxState() override;

    // Keep updating / drawing this state while a substate is open.
    bool persistentUpdate = false;
    bool persistentDraw = true;
    // Destroy a substate when it closes (otherwise it can be opened again without a new create()).
    bool destroySubStates = true;

    Ref<FlxSubState> subState;
    FlxTypedSignal<FlxSubState*> subStateOpened;
    FlxTypedSignal<FlxSubState*> subStateClosed;

    // Makes a fresh instance of this state's class for resetState(); the game sets it for the first
    // state, and a state may set it (or override recreate) for itself.
    std::function<Ref<FlxState>()> factory;
    virtual Ref<FlxState> recreate() const { return factory ? factory() : nullptr; }

    // Runs once, when the game makes this the current state.
    virtual void create() {}
    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.FlxState"; }

    // The update the game calls: own update (unless a substate blocks it), then any pending substate
    // swap, then the substate's own tryUpdate.
    void tryUpdate(double elapsed);

    // Only record a request; applied at this state's next tryUpdate.
    virtual void openSubState(Ref<FlxSubState> sub);
    virtual void closeSubState();
    // Applies a pending open/close now.
    void resetSubState();

    // Asked before the game accepts a switch away from this state; false refuses it.
    virtual bool switchTo(const Ref<FlxState>& nextState) { return true; }
    virtual void onFocus() {}
    virtual void onFocusLost() {}
    virtual void onResize(int width, int height) {}

    // The main camera list's background colour (ARGB).
    virtual std::uint32_t getBgColor() const;
    virtual void setBgColor(std::uint32_t color);

protected:
    Ref<FlxSubState> requestedSubState;
    bool requestSubStateReset = false;
};
