#pragma once
// Where a player's keyboard inputs came from: the player's own bindings (Solo), one half of a shared
// keyboard (Duo: first or second layout), nothing (None), or a merge of two sets (Custom).

struct KeyboardScheme {
    enum Kind { Solo = 0, Duo = 1, None = 2, Custom = 3 };

    Kind kind = None;
    // Duo only: true for the first split layout.
    bool first = true;

    constexpr KeyboardScheme(Kind kind = None, bool first = true) : kind(kind), first(first) {}
    static constexpr KeyboardScheme duo(bool first) { return KeyboardScheme(Duo, first); }

    constexpr bool operator==(const KeyboardScheme& other) const {
        return kind == other.kind && (kind != Duo || first == other.first);
    }
};
