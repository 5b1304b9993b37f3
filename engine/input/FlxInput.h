#pragma once
// One on/off control with the step-aged state machine shared by keys, mouse and pad buttons.
// press()/release() are applied when the OS event arrives; update() runs once per step and only ages
// the JUST_* states, so a press and release between two steps leaves only justReleased visible.

#include "input/FlxInputState.h"

class FlxInput {
public:
    explicit FlxInput(int id = 0) : ID(id) {}

    int ID;
    FlxInputState current = FlxInputState::RELEASED;
    FlxInputState last = FlxInputState::RELEASED;

    void press() {
        last = current;
        current = pressed() ? FlxInputState::PRESSED : FlxInputState::JUST_PRESSED;
    }
    void release() {
        last = current;
        current = pressed() ? FlxInputState::JUST_RELEASED : FlxInputState::RELEASED;
    }
    void update() {
        if (last == FlxInputState::JUST_RELEASED && current == FlxInputState::JUST_RELEASED)
            current = FlxInputState::RELEASED;
        else if (last == FlxInputState::JUST_PRESSED && current == FlxInputState::JUST_PRESSED)
            current = FlxInputState::PRESSED;
        last = current;
    }
    void reset() {
        current = FlxInputState::RELEASED;
        last = FlxInputState::RELEASED;
    }

    bool hasState(FlxInputState state) const {
        switch (state) {
        case FlxInputState::JUST_RELEASED:
            return justReleased();
        case FlxInputState::RELEASED:
            return released();
        case FlxInputState::PRESSED:
            return pressed();
        case FlxInputState::JUST_PRESSED:
            return justPressed();
        }
        return false;
    }
    bool pressed() const {
        return current == FlxInputState::PRESSED || current == FlxInputState::JUST_PRESSED;
    }
    bool justPressed() const { return current == FlxInputState::JUST_PRESSED; }
    bool released() const {
        return current == FlxInputState::RELEASED || current == FlxInputState::JUST_RELEASED;
    }
    bool justReleased() const { return current == FlxInputState::JUST_RELEASED; }
};
