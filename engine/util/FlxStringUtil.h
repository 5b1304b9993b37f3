#pragma once
// Text formatting helpers for times, money and sizes.

#include <string>

namespace FlxStringUtil {

// "m:ss" from seconds: minutes trunc(s/60), unpadded and unbounded; seconds trunc(s) mod 60 padded to
// 2. With showMS, "." and two digits of trunc(fraction * 100). Negative input gives malformed text,
// as in the engine.
std::string formatTime(double seconds, bool showMS = false);
// 1234567.891 -> "1,234,567.89"; not englishStyle swaps "," and ".".
std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
// Bytes in the largest unit below 1024 ("Bytes", "kB", "MB", "GB", "TB", "PB"): "1.5 MB".
std::string formatBytes(double bytes, int precision = 2);

} // namespace FlxStringUtil
