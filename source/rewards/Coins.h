#pragma once
// The coin balance, save key "coins" of the main store: read for display, added to by the reward
// overlay and spent by the shop. The value stays a number: a balance stored as text (an old or
// hand-edited save) is read as the number it spells, or as 0 when it spells none. Every change is
// flushed at once, so a paid award or a purchase survives a crash.

#include "util/Dynamic.h"

#include <string>

class Coins {
public:
    // The stored balance as a number (an Int stays an Int), or null when the key is missing.
    static Dynamic balance();
    // The balance as the screens print it: "null" when missing, a whole Float without ".0".
    static std::string text();
    // Adds `amount` (an Int balance plus a Float amount gives a Float) and flushes.
    static void add(double amount);
    // Takes `price` off when the balance holds at least that much (an Int stays an Int, a fraction
    // stays a fraction) and flushes; false, changing nothing, when it does not.
    static bool spend(int price);

private:
    // The balance for a change: a text that spells no number is traced and counts as 0.
    static Dynamic forChange();
};
