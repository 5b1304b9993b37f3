/*
 * Combines key, pad, mouse and wheel inputs into one on/off answer, true when at least one input
 * is in its trigger state. The add methods wrap a control in its input class and pass it to
 * addInput(); check() then updates and asks the inputs, caches the result under the current step
 * number and runs the callback. Changes to the input list clear that cache.
 */
#include "input/actions/FlxActionDigital.h"

#include "input/FlxKeyboard.h"
#include "input/actions/FlxActionInputDigitalGamepad.h"
#include "input/actions/FlxActionInputDigitalKeyboard.h"
#include "input/actions/FlxActionInputDigitalMouse.h"
#include "input/actions/FlxActionInputDigitalMouseWheel.h"

#include <algorithm>

FlxActionDigital::FlxActionDigital(std::string name, Callback callback)
    : name(std::move(name)), callback(std::move(callback)) {}

FlxActionDigital& FlxActionDigital::addKey(int key, FlxInputState trigger) {
    return addInput(make<FlxActionInputDigitalKeyboard>(key, trigger));
}

FlxActionDigital& FlxActionDigital::addGamepad(int inputID, FlxInputState trigger, int gamepadID) {
    return addInput(make<FlxActionInputDigitalGamepad>(inputID, trigger, gamepadID));
}

FlxActionDigital& FlxActionDigital::addMouse(int buttonID, FlxInputState trigger) {
    return addInput(make<FlxActionInputDigitalMouse>(buttonID, trigger));
}

FlxActionDigital& FlxActionDigital::addMouseWheel(bool positive, FlxInputState trigger) {
    return addInput(make<FlxActionInputDigitalMouseWheel>(positive, trigger));
}

FlxActionDigital& FlxActionDigital::addInput(Ref<FlxActionInput> input) {
    // Null inputs and destroyed actions are passed over silently, so chained add calls keep
    // working.
    if (!input || destroyed) return *this;
    if (std::find(inputs.begin(), inputs.end(), input) == inputs.end()) inputs.push_back(std::move(input));
    invalidate();
    return *this;
}

void FlxActionDigital::remove(const Ref<FlxActionInput>& input, bool destroy) {
    auto it = std::find(inputs.begin(), inputs.end(), input);
    if (it == inputs.end()) return;
    // The flag reaches every action sharing this input; they drop it at their next evaluation.
    if (destroy && *it) (*it)->destroy();
    inputs.erase(it);
    invalidate();
}

void FlxActionDigital::removeAll(bool destroy) {
    if (destroy)
        for (auto& input : inputs)
            if (input) input->destroy();
    inputs.clear();
    invalidate();
}

bool FlxActionDigital::check() {
    if (destroyed) return false;
    std::uint64_t step = FlxG::keys.stepCount();
    if (step == lastStep) return triggered;
    // Stored before the callback runs, so a check() made from the callback gets the cached answer
    // instead of recursing, as long as the input list is unchanged.
    lastStep = step;
    triggered = false;
    // Inputs destroyed elsewhere (shared with another action) drop out here.
    std::erase_if(inputs, [](const Ref<FlxActionInput>& in) { return !in || in->destroyed; });
    for (auto& input : inputs) {
        // Every input is updated, even after one has triggered, so their own JUST_* states age.
        input->updateOnce();
        if (input->check()) triggered = true;
    }
    if (triggered && callback) callback(*this);
    return triggered;
}

void FlxActionDigital::destroy() {
    if (destroyed) return;
    removeAll(true);
    callback = nullptr;
    // The field is public, so it is made to agree with check(), which returns false from now on.
    triggered = false;
    destroyed = true;
}
