#pragma once
// Puts the global input devices back to rest between tests.

#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "input/HeadlessInput.h"

inline void restInputDevices() {
    HeadlessInput::clearScript();
    FlxG::keys.enabled = true;
    FlxG::keys.reset();
    FlxG::mouse.reset();
    FlxG::gamepads.clear();
    for (int i = 0; i < 3; ++i) {
        FlxG::keys.update(0);
        FlxG::mouse.update(0);
    }
}

// One game step's worth of input updates, in the game's order.
inline void inputStep() {
    FlxG::keys.update(1.0 / 60);
    FlxG::mouse.update(1.0 / 60);
    FlxG::gamepads.update(1.0 / 60);
}
