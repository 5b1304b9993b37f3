// Cost of one step of input for a player's control set: the keyboard ageing plus 28 actions with
// keyboard and pad inputs, as the play screen checks them each step.
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/HeadlessInput.h"
#include "input/actions/FlxActionSet.h"

#include <benchmark/benchmark.h>

// Binds 28 actions, each to two keys and two pad buttons in one of three states, then drives them
// with simulated input. Every iteration changes the raw input first, ages keyboard and pads next
// and updates the set last, so the actions are checked against the current step's state.
static void BM_ControlSetStep(benchmark::State& state) {
    auto set = make<FlxActionSet>("player0");
    const int keys[] = {FlxKey::A, FlxKey::S, FlxKey::W, FlxKey::D, FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP};
    const FlxInputState states[] = {FlxInputState::PRESSED, FlxInputState::JUST_PRESSED,
                                    FlxInputState::JUST_RELEASED};
    for (int i = 0; i < 28; ++i) {
        auto action = make<FlxActionDigital>("action" + std::to_string(i));
        FlxInputState s = states[i % 3];
        // For i = 5 this gives DOWN and S with JUST_RELEASED; 3 and 7 share no factor, so pairings
        // repeat only after 21 actions.
        action->addKey(keys[i % 7], s).addKey(keys[(i + 3) % 7], s);
        action->addGamepad(FlxGamepadInputID::DPAD_UP, s, 0).addGamepad(FlxGamepadInputID::A, s, 0);
        set->add(action);
    }
    int pad = HeadlessInput::padConnect();
    int frame = 0;
    for (auto _ : state) {
        // A is held for four frames of every eight.
        if (frame % 8 == 0) HeadlessInput::keyDown(FlxKey::A);
        if (frame % 8 == 4) HeadlessInput::keyUp(FlxKey::A);
        HeadlessInput::padButton(pad, FlxGamepadInputID::A, frame % 6 < 3);
        FlxG::keys.update(1.0 / 60);
        FlxG::gamepads.update(1.0 / 60);
        set->update();
        benchmark::DoNotOptimize(set->digitalActions[0]->triggered);
        ++frame;
    }
    HeadlessInput::padDisconnect(pad);
}
BENCHMARK(BM_ControlSetStep);
