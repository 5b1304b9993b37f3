#pragma once
// A state with transitions: create() plays the in-transition over the new screen, and a switch away
// first plays the out-transition, accepting the switch only once it is done.

#include "core/FlxState.h"
#include "core/TransitionData.h"

#include <functional>
#include <memory>

class FlxTransitionableState : public FlxState {
public:
    // Copied by each new state; null = no transition.
    static std::shared_ptr<TransitionData> defaultTransIn;
    static std::shared_ptr<TransitionData> defaultTransOut;
    // Consumed (cleared) by the next state that has such a transition.
    static bool skipNextTransIn;
    static bool skipNextTransOut;

    FlxTransitionableState(std::shared_ptr<TransitionData> transIn = nullptr,
                           std::shared_ptr<TransitionData> transOut = nullptr);

    std::shared_ptr<TransitionData> transIn;
    std::shared_ptr<TransitionData> transOut;
    bool hasTransIn() const { return transIn && transIn->type != TransitionType::NONE; }
    bool hasTransOut() const { return transOut && transOut->type != TransitionType::NONE; }

    void create() override;
    bool switchTo(const Ref<FlxState>& nextState) override;
    void destroy() override;
    std::string_view className() const override { return "flixel.addons.transition.FlxTransitionableState"; }

    void transitionIn();
    void transitionOut(std::function<void()> onExit = nullptr);

protected:
    bool transOutFinished = false;
    bool exiting = false;
    std::function<void()> onExit;

    void finishTransIn();
    void finishTransOut();
    void transitionToState(const Ref<FlxState>& nextState);
};
