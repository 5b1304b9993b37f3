/*
 * Turns times, money amounts and byte counts into display text. Std converts the numbers, and pad2
 * fills the two-digit fields of times and money.
 */
#include "util/FlxStringUtil.h"

#include "util/FlxMath.h"
#include "util/Std.h"

#include <cmath>

namespace {
// "0" in front of anything below 10, negatives included, as the engine pads.
std::string pad2(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
} // namespace

namespace FlxStringUtil {

std::string formatTime(double seconds, bool showMS) {
    std::string out = std::to_string(Std::int_(seconds / 60)) + ":" + pad2(Std::mod(Std::int_(seconds), 60));
    // The fraction is shown in hundredths: 125.5 gives "2:05.50". Minutes do not roll over into
    // hours, so 3661 seconds give "61:01".
    if (showMS) out += "." + pad2(Std::int_((seconds - Std::int_(seconds)) * 100));
    return out;
}

std::string formatMoney(double amount, bool showDecimal, bool englishStyle) {
    std::string group = englishStyle ? "," : ".";
    double whole = std::floor(amount);
    std::string digits = whole > 0 ? Std::string(whole) : "0";
    // Exponent notation only appears past 1e21, where grouping means nothing anyway.
    std::string out;
    if (digits.find('e') == std::string::npos) {
        int count = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            // Digits are added from the right, with a separator before every fourth one; testing
            // count > 0 avoids one at the end.
            if (count > 0 && count % 3 == 0) out.insert(out.begin(), group.begin(), group.end());
            out.insert(out.begin(), *it);
            ++count;
        }
    } else {
        out = digits;
    }
    if (showDecimal) {
        // Cents are cut off, not rounded: 1.999 gives 199 - 100 = 99.
        int cents = static_cast<int>(std::floor(amount * 100) - whole * 100);
        out += (englishStyle ? "." : ",") + pad2(cents);
    }
    return out;
}

std::string formatBytes(double bytes, int precision) {
    static const char* units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    int unit = 0;
    // Stopping at 5 keeps the index inside units, so larger amounts stay in PB.
    while (bytes >= 1024 && unit < 5) {
        bytes /= 1024;
        ++unit;
    }
    return Std::string(FlxMath::roundDecimal(bytes, precision)) + " " + units[unit];
}

} // namespace FlxStringUtil
