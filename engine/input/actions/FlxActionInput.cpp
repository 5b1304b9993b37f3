#include "input/actions/FlxActionInput.h"

#include "input/FlxKeyboard.h"

void FlxActionInput::updateOnce() {
    // An input shared by two actions must not age twice in one step.
    std::uint64_t step = FlxG::keys.stepCount();
    if (step == lastStep) return;
    lastStep = step;
    update();
}

bool matchesTrigger(FlxInputState trigger, FlxInputState current) {
    switch (trigger) {
    case FlxInputState::PRESSED:
        return current == FlxInputState::PRESSED || current == FlxInputState::JUST_PRESSED;
    case FlxInputState::RELEASED:
        return current == FlxInputState::RELEASED || current == FlxInputState::JUST_RELEASED;
    default:
        return current == trigger;
    }
}
