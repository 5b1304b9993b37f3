#pragma once
// A raw key-down or key-up as the OS (or the game, for synthetic presses) delivers it.

#include <cstdint>

struct FlxKeyEvent {
    enum class Type { KEY_DOWN, KEY_UP };

    Type type = Type::KEY_DOWN;
    // Engine key code (FlxKey); NONE for a key the engine has no code for.
    int keyCode = -1;
    // The character the key types with the current modifiers (0 for none), as a Unicode code point.
    std::uint32_t charCode = 0;
    // True for an OS auto-repeat of a held key.
    bool repeat = false;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
};
