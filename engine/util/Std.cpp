/*
 * Gives the engine number parsing, number printing, 32-bit integer arithmetic and string helpers
 * with fixed results for odd input. Both parsers and the trimming functions share one test for
 * blanks, and the rounding functions that return int go through the same wrapping conversion from
 * double. The integer helpers compute in 64 bits and then keep the low 32. Strings are handled as
 * bytes, so positions and lengths count bytes, not characters. Nothing here keeps state between
 * calls, so calls may come in any order.
 */
#include "util/Std.h"

#include "util/Dynamic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// The -1 for a non-hex character doubles as the stop signal for the digit loop in parseInt.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Accepts tab through carriage return (9 to 13) and the space. The parameter is unsigned so that
// bytes of 128 and up compare as large values, not negative ones.
bool spaceByte(unsigned char c) {
    return (c > 8 && c < 14) || c == 32;
}
// Returns s.size() when everything is blank, which is still a valid start for substr.
std::size_t skipSpaces(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && spaceByte(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}
} // namespace

namespace Std {

// Reads the longest numeric prefix and ignores what follows: "12px" gives 12 and "-0x10" gives
// -16. With no digit at all the result is nullopt, so callers can tell that from a real 0.
std::optional<int> parseInt(std::string_view s) {
    std::size_t i = skipSpaces(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    uint64_t value = 0;
    bool any = false;
    // The hex branch needs a hex digit after the x. "0xg" therefore falls through to the decimal
    // loop and gives 0.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() &&
        hexValue(s[i + 2]) >= 0) {
        for (i += 2; i < s.size() && hexValue(s[i]) >= 0; ++i) {
            // Masking at each step keeps value within 32 bits, so a digit run of any length cannot
            // overflow the 64-bit accumulator. Large numbers wrap: "4294967295" ends as -1.
            value = (value << 4 | static_cast<uint64_t>(hexValue(s[i]))) & 0xFFFFFFFFull;
            any = true;
        }
    } else {
        for (; i < s.size() && isDigit(s[i]); ++i) {
            value = (value * 10 + static_cast<uint64_t>(s[i] - '0')) & 0xFFFFFFFFull;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    uint32_t bits = static_cast<uint32_t>(value);
    // Negating in unsigned arithmetic is defined for every bit pattern, including the one for
    // INT_MIN.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

// Scans the extent of the number first, then converts just that slice, so trailing text is
// ignored. NaN means there was no digit before or after the point.
double parseFloat(std::string_view s) {
    std::size_t start = skipSpaces(s);
    std::size_t i = start;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nan("");
    // The exponent is taken only if a digit follows it; "1e" and "1e+" both parse as 1.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    std::size_t from = start;
    // from_chars accepts a leading minus but not a plus. Indexing s[from] is in range because at
    // least one digit was found.
    if (s[from] == '+') ++from;
    double out = 0;
    auto res = std::from_chars(s.data() + from, s.data() + i, out);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here: give what strtod would.
        std::string copy(s.substr(from, i - from));
        return std::strtod(copy.c_str(), nullptr);
    }
    return out;
}

// Truncates toward zero and wraps to 32 bits; NaN and the infinities give 0. For example
// 3000000000.0 becomes -1294967296, and -1.5 becomes -1.
int int_(double x) {
    if (!std::isfinite(x)) return 0;
    double t = std::trunc(x);
    // Converting a double outside the uint32_t range is undefined, so the value is first brought
    // into 0 to 4294967295. fmod keeps the sign of its first argument, hence the correction below.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

std::string string(const Dynamic& value) {
    return value.toString();
}

std::string string(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero as well, which prints without a sign.
    if (x == 0) return "0";
    // Shortest digits that read back the same, laid out as the language prints numbers.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    auto ePos = sci.find('e');
    int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string digits;
    for (std::size_t k = 0; k < ePos; ++k)
        if (sci[k] != '.') digits += sci[k];
    int k = static_cast<int>(digits.size());
    // n is the position of the decimal point relative to the start of digits, and k is the digit
    // count. 1234.5 has digits "12345" and exponent 3, so n is 4 and the text is "1234.5".
    // 0.000001 has n = -5 and still prints in full, while 1e-7 has n = -6 and prints as "1e-7". At
    // the upper end, 1e21 has n = 22 and prints as "1e+21".
    int n = exponent + 1;
    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out =
            digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        out = digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += (n - 1 >= 0) ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    return negative ? "-" + out : out;
}

// Drops the high bits by way of unsigned types. The sum, difference or product of two int32_t
// values fits in int64_t, so the helpers below never overflow before reaching this point:
// addWrap(INT_MAX, 1) gives INT_MIN.
int32_t wrap(int64_t x) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(x)));
}
int32_t addWrap(int32_t a, int32_t b) {
    return wrap(static_cast<int64_t>(a) + b);
}
int32_t subWrap(int32_t a, int32_t b) {
    return wrap(static_cast<int64_t>(a) - b);
}
int32_t mulWrap(int32_t a, int32_t b) {
    return wrap(static_cast<int64_t>(a) * b);
}

// The result takes the sign of a, so mod(-7, 3) is -1. A zero divisor gives 0 instead of trapping.
int32_t mod(int32_t a, int32_t b) {
    if (b == 0) return 0;
    // INT_MIN % -1 traps on x86; the answer is 0.
    if (b == -1) return 0;
    return a % b;
}

double fmod(double a, double b) {
    return std::fmod(a, b);
}

} // namespace Std

namespace Math {
// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
int round(double x) {
    return Std::int_(std::floor(x + 0.5));
}
int floor(double x) {
    return Std::int_(std::floor(x));
}
int ceil(double x) {
    return Std::int_(std::ceil(x));
}
// Rounds like round() but stays a double, so large values do not wrap and NaN passes through.
double fround(double x) {
    return std::floor(x + 0.5);
}
double ffloor(double x) {
    return std::floor(x);
}
double fceil(double x) {
    return std::ceil(x);
}
bool isNaN(double x) {
    return std::isnan(x);
}
bool isFinite(double x) {
    return std::isfinite(x);
}
} // namespace Math

namespace StringTools {

bool isSpace(std::string_view s, std::size_t pos) {
    return pos < s.size() && spaceByte(static_cast<unsigned char>(s[pos]));
}

std::string ltrim(std::string_view s) {
    return std::string(s.substr(skipSpaces(s)));
}

std::string rtrim(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && spaceByte(static_cast<unsigned char>(s[end - 1]))) --end;
    return std::string(s.substr(0, end));
}

std::string trim(std::string_view s) {
    // rtrim copies its result out before the temporary string from ltrim is destroyed.
    return rtrim(ltrim(s));
}

// Changes ASCII letters only; the bytes of multi-byte UTF-8 characters pass through untouched.
std::string toLowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string toUpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string replace(std::string_view s, std::string_view sub, std::string_view by) {
    std::string out;
    // An empty sub puts by between neighbouring bytes: "abc" with "-" gives "a-b-c".
    if (sub.empty()) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (i > 0) out += by;
            out += s[i];
        }
        return out;
    }
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = s.find(sub, pos);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(pos, hit - pos));
        out.append(by);
        // Continues after the match and never rescans inserted text, so by may contain sub without
        // looping. Matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba".
        pos = hit + sub.size();
    }
    out.append(s.substr(pos));
    return out;
}

bool startsWith(std::string_view s, std::string_view start) {
    return s.starts_with(start);
}
bool endsWith(std::string_view s, std::string_view end) {
    return s.ends_with(end);
}
bool contains(std::string_view s, std::string_view sub) {
    return s.find(sub) != std::string_view::npos;
}

// Empty pieces are kept, so "a,,b" gives three parts and an empty s gives one empty part. With an
// empty delimiter the result is one part per byte, and none for an empty s.
std::vector<std::string> split(std::string_view s, std::string_view delimiter) {
    std::vector<std::string> out;
    if (delimiter.empty()) {
        for (char c : s) out.emplace_back(1, c);
        return out;
    }
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = s.find(delimiter, pos);
        if (hit == std::string_view::npos) break;
        out.emplace_back(s.substr(pos, hit - pos));
        pos = hit + delimiter.size();
    }
    out.emplace_back(s.substr(pos));
    return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

int indexOf(std::string_view s, std::string_view sub, int startIndex) {
    if (startIndex < 0) startIndex = 0;
    // A start past the end finds nothing, except that an empty sub is reported at the end of s.
    if (static_cast<std::size_t>(startIndex) > s.size()) return sub.empty() ? static_cast<int>(s.size()) : -1;
    std::size_t hit = s.find(sub, static_cast<std::size_t>(startIndex));
    return hit == std::string_view::npos ? -1 : static_cast<int>(hit);
}

int lastIndexOf(std::string_view s, std::string_view sub) {
    std::size_t hit = s.rfind(sub);
    return hit == std::string_view::npos ? -1 : static_cast<int>(hit);
}

int lastIndexOf(std::string_view s, std::string_view sub, int startIndex) {
    if (startIndex < 0) return -1;
    // startIndex limits where a match may begin; the match itself can extend beyond it.
    std::size_t hit = s.rfind(sub, static_cast<std::size_t>(startIndex));
    return hit == std::string_view::npos ? -1 : static_cast<int>(hit);
}

std::string substr(std::string_view s, int pos) {
    return substr(s, pos, static_cast<int>(s.size()));
}

std::string substr(std::string_view s, int pos, int len) {
    int size = static_cast<int>(s.size());
    // A negative pos counts from the end and stops at the start of the string.
    if (pos < 0) pos = std::max(0, size + pos);
    if (pos >= size) return "";
    if (len < 0) {
        // A negative len leaves that many bytes off the end: substr("hello", 1, -1) gets len 3 and
        // returns "ell".
        len = size + len - pos;
        if (len <= 0) return "";
    }
    len = std::min(len, size - pos);
    return std::string(s.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(len)));
}

std::string substring(std::string_view s, int start) {
    return substring(s, start, static_cast<int>(s.size()));
}

std::string substring(std::string_view s, int start, int end) {
    int size = static_cast<int>(s.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    // Reversed bounds are swapped after clamping, so substring("hello", 3, 1) returns "el".
    if (start > end) std::swap(start, end);
    return std::string(s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

std::string charAt(std::string_view s, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= s.size()) return "";
    return std::string(1, s[static_cast<std::size_t>(index)]);
}

std::optional<int> charCodeAt(std::string_view s, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= s.size()) return std::nullopt;
    // The unsigned cast keeps the result in 0 to 255 even where char is signed.
    return static_cast<unsigned char>(s[static_cast<std::size_t>(index)]);
}

std::string lpad(std::string_view s, std::string_view pad, int length) {
    std::string out(s);
    // An empty pad would never reach length, so the loop below would not end. The pad is added
    // whole, so the result can exceed length: lpad("7", "ab", 4) gives "abab7".
    if (pad.empty()) return out;
    std::string prefix;
    while (static_cast<int>(prefix.size() + out.size()) < length) prefix += pad;
    return prefix + out;
}

std::string rpad(std::string_view s, std::string_view pad, int length) {
    std::string out(s);
    if (pad.empty()) return out;
    while (static_cast<int>(out.size()) < length) out += pad;
    return out;
}

// digits is a minimum width, not a limit: hex(255, 4) gives "00FF", but longer values are not cut.
std::string hex(uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", value);
    std::string out(buf);
    if (static_cast<int>(out.size()) < digits)
        out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
    return out;
}

} // namespace StringTools
