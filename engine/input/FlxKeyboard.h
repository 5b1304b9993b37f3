#pragma once
// The keyboard front end (FlxG::keys): per-step key states by engine code plus raw key-down/up
// listeners. An OS key-down is recorded in the key state before the listeners run, so a listener sees
// justPressed true for a new press and false for an auto-repeat.

#include "core/FlxG.h"
#include "input/FlxInput.h"
#include "input/FlxKey.h"
#include "input/FlxKeyEvent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FlxKeyboard : public FlxUpdatable {
public:
    using KeyListener = std::function<void(const FlxKeyEvent&)>;
    using TextListener = std::function<void(const std::string& utf8)>;

    FlxKeyboard();

    // When false, OS events are ignored and every query answers false.
    bool enabled = true;
    // Keys whose default OS handling is suppressed (kept for the game; desktop has nothing to suppress).
    std::vector<int> preventDefaultKeys;

    // By code; ANY = some key in that state; NONE and unknown codes never match.
    bool pressed(int key) const { return checkStatus(key, FlxInputState::PRESSED); }
    bool justPressed(int key) const { return checkStatus(key, FlxInputState::JUST_PRESSED); }
    bool justReleased(int key) const { return checkStatus(key, FlxInputState::JUST_RELEASED); }
    bool released(int key) const { return checkStatus(key, FlxInputState::RELEASED); }
    bool checkStatus(int key, FlxInputState state) const;

    bool anyPressed(const std::vector<int>& keys) const { return anyCheck(keys, FlxInputState::PRESSED); }
    bool anyJustPressed(const std::vector<int>& keys) const {
        return anyCheck(keys, FlxInputState::JUST_PRESSED);
    }
    bool anyJustReleased(const std::vector<int>& keys) const {
        return anyCheck(keys, FlxInputState::JUST_RELEASED);
    }
    bool anyCheck(const std::vector<int>& keys, FlxInputState state) const;

    // The lowest code in that state, or -1.
    int firstPressed() const { return firstWith(FlxInputState::PRESSED); }
    int firstJustPressed() const { return firstWith(FlxInputState::JUST_PRESSED); }
    int firstJustReleased() const { return firstWith(FlxInputState::JUST_RELEASED); }

    // Ages the JUST_* states; called once per step by the game.
    void update(double elapsed) override;
    // Releases every key (held keys read justReleased, then released).
    void reset() override;
    // Steps seen by update(); actions use it to evaluate once per step.
    std::uint64_t stepCount() const { return steps; }

    // Raw listeners; add returns an id for remove. Safe to add or remove from inside a listener.
    int addKeyDownListener(KeyListener listener);
    int addKeyUpListener(KeyListener listener);
    void removeKeyDownListener(int id);
    void removeKeyUpListener(int id);
    int addTextListener(TextListener listener);
    void removeTextListener(int id);

    // Runs the listeners of the event's type without touching the key states (synthetic events).
    void dispatch(const FlxKeyEvent& event);

    // The OS path (SDL events and headless injection): records the key state, then dispatches.
    void onKeyDown(int keyCode, bool repeat, std::uint32_t charCode = 0, bool shift = false,
                   bool ctrl = false, bool alt = false);
    void onKeyUp(int keyCode, std::uint32_t charCode = 0, bool shift = false, bool ctrl = false,
                 bool alt = false);
    void onTextInput(const std::string& utf8);

    // The state of one key, or null for a code without a key.
    const FlxInput* getKey(int key) const;

private:
    int firstWith(FlxInputState state) const;
    FlxInput* keyAt(int key);

    std::array<FlxInput, FlxKey::MAX_CODE + 1> keys;
    std::array<bool, FlxKey::MAX_CODE + 1> known{};
    std::vector<std::pair<int, KeyListener>> downListeners;
    std::vector<std::pair<int, KeyListener>> upListeners;
    std::vector<std::pair<int, TextListener>> textListeners;
    int nextListenerId = 1;
    std::uint64_t steps = 0;
};
