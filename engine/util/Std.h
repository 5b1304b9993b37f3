#pragma once
// The number and string rules of the game's language, in one place so that every parser and screen
// agrees on them. Strings are byte strings (UTF-8 passes through untouched; indices count bytes).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Dynamic;

namespace Std {

// Leading spaces, an optional sign, then "0x"/"0X" and hex digits or decimal digits; the rest is
// ignored. nullopt when no digit comes ("abc", "-", ""). Wraps to 32 bits on overflow.
std::optional<int> parseInt(std::string_view s);
// Leading spaces, sign, digits, fraction, exponent (only when digits follow); the rest is ignored.
// NaN when no number starts the text.
double parseFloat(std::string_view s);
// Truncation toward zero, wrapped to 32 bits; NaN and infinities give 0.
int int_(double x);
// As the language prints a value.
std::string string(const Dynamic& value);
// Same as Dynamic::toString for a number.
std::string string(double x);

// 32-bit two's-complement wrap of a wider integer, and the wrapping operators.
int32_t wrap(int64_t x);
int32_t addWrap(int32_t a, int32_t b);
int32_t subWrap(int32_t a, int32_t b);
int32_t mulWrap(int32_t a, int32_t b);
// The language's integer %: the result has the dividend's sign. A zero divisor gives 0 instead of
// trapping (the game never relies on it).
int32_t mod(int32_t a, int32_t b);
// Float %, dividend's sign (fmod); NaN for a zero divisor.
double fmod(double a, double b);

} // namespace Std

namespace Math {

constexpr double PI = 3.141592653589793;
constexpr double POSITIVE_INFINITY = __builtin_huge_val();
constexpr double NEGATIVE_INFINITY = -__builtin_huge_val();
constexpr double NaN = __builtin_nan("");

// floor(x + 0.5) as an Int: round(-2.5) is -2, round(2.5) is 3.
int round(double x);
int floor(double x);
int ceil(double x);
// The same without the conversion to Int.
double fround(double x);
double ffloor(double x);
double fceil(double x);
bool isNaN(double x);
bool isFinite(double x);

} // namespace Math

namespace StringTools {

// Space test of the language: bytes 9..13 and 32.
bool isSpace(std::string_view s, std::size_t pos);
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);
// ASCII case mapping (other bytes unchanged).
std::string toLowerCase(std::string_view s);
std::string toUpperCase(std::string_view s);
// Every occurrence, left to right, without overlap. An empty pattern puts the replacement between
// every byte, as the language does.
std::string replace(std::string_view s, std::string_view sub, std::string_view by);
bool startsWith(std::string_view s, std::string_view start);
bool endsWith(std::string_view s, std::string_view end);
bool contains(std::string_view s, std::string_view sub);
// Splits on every delimiter ("a,,b" gives "a", "", "b"); an empty delimiter splits into bytes;
// an empty string gives one empty string.
std::vector<std::string> split(std::string_view s, std::string_view delimiter);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
// -1 when absent. startIndex past the end finds nothing (except an empty needle, found at the end).
int indexOf(std::string_view s, std::string_view sub, int startIndex = 0);
int lastIndexOf(std::string_view s, std::string_view sub);
int lastIndexOf(std::string_view s, std::string_view sub, int startIndex);
// substr(pos, len): a negative pos counts from the end; len omitted means to the end; a negative len
// counts from the end too.
std::string substr(std::string_view s, int pos);
std::string substr(std::string_view s, int pos, int len);
// substring(start, end): negatives become 0, both clamped to the length, swapped when start > end.
std::string substring(std::string_view s, int start);
std::string substring(std::string_view s, int start, int end);
// One byte as a string, or "" outside.
std::string charAt(std::string_view s, int index);
// The byte at index, or nullopt outside.
std::optional<int> charCodeAt(std::string_view s, int index);
// Left/right padding with a repeated pad until at least length bytes.
std::string lpad(std::string_view s, std::string_view pad, int length);
std::string rpad(std::string_view s, std::string_view pad, int length);
// "0x" prefix-less upper-case hex of a 32-bit value, at least digits long.
std::string hex(uint32_t value, int digits = 0);

} // namespace StringTools
