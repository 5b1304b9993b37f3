#pragma once
// The game's input players: one slot per player with its action set. The first player plays with
// the preferences' key bindings and gamepad 0; a second player exists only with two gamepads.

#include "controls/Controls.h"

#include "core/FlxTypedSignal.h"

#include <memory>

class PlayerSettings {
public:
    explicit PlayerSettings(int id, KeyboardScheme scheme = KeyboardScheme::None);

    int id;
    Ref<Controls> controls;

    // Replaces the slot's keyboard inputs by those of the scheme.
    void setKeyboardScheme(KeyboardScheme scheme);

    static std::shared_ptr<PlayerSettings> player1;
    static std::shared_ptr<PlayerSettings> player2;
    static int numPlayers;
    static int numAvatars;
    static FlxTypedSignal<PlayerSettings*> onAvatarAdd;
    static FlxTypedSignal<PlayerSettings*> onAvatarRemove;

    // Fills the slots and attaches the connected gamepads (again on every call). A pad that the
    // count promises but that cannot be found by its id is skipped, never fatal.
    static void init();
    static void reset();
};
