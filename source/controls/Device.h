#pragma once
// The device an operation on an action set is restricted to: the keyboard, or one gamepad by id
// (-1 = any gamepad).

struct Device {
    enum Kind { Keys = 0, Gamepad = 1 };

    Kind kind = Keys;
    int id = -1;

    constexpr Device(Kind kind = Keys, int id = -1) : kind(kind), id(id) {}
    static constexpr Device gamepad(int id) { return Device(Gamepad, id); }
    constexpr bool operator==(const Device&) const = default;
};
