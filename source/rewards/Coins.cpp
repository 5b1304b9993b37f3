/*
 * Reads and changes the coin balance directly in the save data, keeping no copy of its own.
 * balance turns the stored value into a number or null; add and spend get it through forChange,
 * write the result back and flush.
 */
#include "rewards/Coins.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cmath>
#include <cstdlib>

namespace {

const char* const KEY = "coins";

// The number a whole text spells ("12", " 7.5 "); none for "", "12 coins" or "abc".
std::optional<Dynamic> numberIn(const std::string& text) {
    const std::string s = StringTools::trim(text);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it can't use, so for "12 coins" end lies short of the
    // text's end. Infinity and NaN are refused too.
    if (end != s.c_str() + s.size() || !std::isfinite(value)) return std::nullopt;
    // Whole values in this range become an Int: "12.0" gives 12, while "7.5" and "3000000000" stay
    // Float.
    if (value == std::floor(value) && std::abs(value) <= 2147483647.0)
        return Dynamic(static_cast<int>(value));
    return Dynamic(value);
}

} // namespace

Dynamic Coins::balance() {
    if (!FlxG::save.data.isObject()) return Dynamic();
    const Dynamic stored = FlxG::save.data.get(KEY);
    if (stored.isNumber() || stored.isNull()) return stored;
    if (stored.isString())
        if (auto number = numberIn(*stored.stringPtr())) return *number;
    return Dynamic(0);
}

std::string Coins::text() {
    return Std::string(balance());
}

Dynamic Coins::forChange() {
    const Dynamic stored = FlxG::save.data.isObject() ? FlxG::save.data.get(KEY) : Dynamic();
    const Dynamic value = balance();
    // Tests the raw stored value, since balance has already turned unreadable text into 0.
    if (!stored.isNull() && !stored.isNumber() && !(stored.isString() && numberIn(*stored.stringPtr())))
        trace("The saved coin balance is not a number; it counts as 0");
    return value;
}

void Coins::add(double amount) {
    if (!FlxG::save.data.isObject()) return;
    const Dynamic current = forChange();
    FlxG::save.data.set(KEY, current.toFloat() + amount);
    FlxG::save.flush();
}

bool Coins::spend(int price) {
    if (!FlxG::save.data.isObject()) return false;
    const Dynamic current = forChange();
    // A missing balance buys nothing, even at price 0; a balance equal to the price is enough.
    if (current.isNull() || current.toFloat() < price) return false;
    if (current.isInt())
        FlxG::save.data.set(KEY, current.asInt() - price);
    else
        FlxG::save.data.set(KEY, current.asFloat() - price);
    FlxG::save.flush();
    return true;
}
