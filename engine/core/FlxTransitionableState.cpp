/*
 * Plays a Transition substate when the state appears and when it is left. A switch asks switchTo()
 * twice: the first call starts the out-transition and refuses, then finishTransOut() sets
 * transOutFinished and runs the stored onExit, which requests the same switch again.
 */
#include "core/FlxTransitionableState.h"

#include "core/FlxG.h"
#include "core/Transition.h"

std::shared_ptr<TransitionData> FlxTransitionableState::defaultTransIn;
std::shared_ptr<TransitionData> FlxTransitionableState::defaultTransOut;
bool FlxTransitionableState::skipNextTransIn = false;
bool FlxTransitionableState::skipNextTransOut = false;

FlxTransitionableState::FlxTransitionableState(std::shared_ptr<TransitionData> in,
                                               std::shared_ptr<TransitionData> out)
    : transIn(in ? std::move(in) : defaultTransIn), transOut(out ? std::move(out) : defaultTransOut) {}

void FlxTransitionableState::create() {
    FlxState::create();
    transitionIn();
}

void FlxTransitionableState::transitionIn() {
    if (!hasTransIn()) return;
    if (skipNextTransIn) {
        skipNextTransIn = false;
        finishTransIn();
        return;
    }
    auto trans = make<Transition>(*transIn);
    trans->setStatus(Transition::Status::FULL);
    openSubState(trans);
    // Captured weakly, since this state owns the transition through its substate and a strong
    // capture would form a cycle.
    std::weak_ptr<FlxBasic> self = weak_from_this();
    trans->finishCallback = [self] {
        if (auto s = std::static_pointer_cast<FlxTransitionableState>(self.lock())) s->finishTransIn();
    };
    trans->start(Transition::Status::OUT);
}

void FlxTransitionableState::transitionOut(std::function<void()> exitFn) {
    onExit = std::move(exitFn);
    if (!hasTransOut()) {
        if (onExit) onExit();
        return;
    }
    auto trans = make<Transition>(*transOut);
    trans->setStatus(Transition::Status::EMPTY);
    openSubState(trans);
    std::weak_ptr<FlxBasic> self = weak_from_this();
    trans->finishCallback = [self] {
        if (auto s = std::static_pointer_cast<FlxTransitionableState>(self.lock())) s->finishTransOut();
    };
    trans->start(Transition::Status::IN);
}

bool FlxTransitionableState::switchTo(const Ref<FlxState>& nextState) {
    if (!hasTransOut()) return true;
    // Further calls during the transition only get false, so the first requested state stays the
    // target.
    if (!exiting) transitionToState(nextState);
    return transOutFinished;
}

void FlxTransitionableState::transitionToState(const Ref<FlxState>& nextState) {
    exiting = true;
    Ref<FlxState> next = nextState;
    transitionOut([next] { FlxG::switchState(next); });
    // Tested after transitionOut() has stored onExit, because finishTransOut() runs it at once.
    if (skipNextTransOut) {
        skipNextTransOut = false;
        finishTransOut();
    }
}

void FlxTransitionableState::finishTransIn() {
    closeSubState();
}

void FlxTransitionableState::finishTransOut() {
    transOutFinished = true;
    // When exiting, the cover stays up so the old screen does not show again before the switch.
    if (!exiting) closeSubState();
    if (onExit) {
        // Moved out before the call, so a second finishTransOut(), as when a skipped transition's
        // tween still ends, cannot request the switch again.
        auto fn = std::move(onExit);
        onExit = nullptr;
        fn();
    }
}

void FlxTransitionableState::destroy() {
    if (destroyed) return;
    onExit = nullptr;
    transIn = nullptr;
    transOut = nullptr;
    FlxState::destroy();
}
