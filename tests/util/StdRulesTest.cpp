// The language's number and string rules, as one table: each row is an expression and the text of
// its expected value.
#include "util/Dynamic.h"
#include "util/Std.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The show overloads turn every result type into text, so one table can hold rows of different
// types. An empty optional prints as null, which is how a failed parseInt appears in the table and
// stays apart from a parsed 0.
std::string show(std::optional<int> v) {
    return v ? std::to_string(*v) : "null";
}
// Plain ints need their own overload: without it a call would be ambiguous between the double and
// bool versions.
std::string show(int v) {
    return std::to_string(v);
}
std::string show(double v) {
    return Std::string(v);
}
// Without this overload a bool would be promoted to int and print as 1 or 0. A bare string literal
// would also land here, because pointer to bool ranks above the conversion to std::string, so rows
// must pass real strings.
std::string show(bool v) {
    return v ? "true" : "false";
}
// The quotes make empty results and leftover spaces visible: ltrim gives 'x ' and substr past the
// end gives ''.
std::string show(const std::string& v) {
    return "'" + v + "'";
}
// Has to stay below the string overload, which it calls for each part and which must be declared
// by then. A list holding one empty string prints as [''], distinct from an empty list, [].
std::string show(const std::vector<std::string>& parts) {
    std::string out = "[";
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + show(parts[i]);
    return out + "]";
}

// One rule to check: a label for the failure message, the call to make, and the exact text it must
// give.
struct Row {
    const char* expression;
    // Stored as a function so that the call runs inside the test and not while the table is being
    // built at program start.
    std::function<std::string()> actual;
    const char* expected;
};

using namespace StringTools;

// Int results keep the low 32 bits: 4294967297 is 2^32 + 1 and gives 1, and 65536 * 65536 gives 0.
// Rounding is floor(x + 0.5), so -2.5 becomes -2. A remainder takes the sign of the left side, and
// the two cases undefined for a plain C++ %, dividing by 0 and INT_MIN by -1, give 0. In substr a
// negative position counts from the end, so -3 on "hello" starts at 2, and a length of -1 stops
// one character before the end. Case changes leave the non-ASCII letter alone.
const Row ROWS[] = {
    {"parseInt 12abc", [] { return show(Std::parseInt("12abc")); }, "12"},
    {"parseInt 0x1F", [] { return show(Std::parseInt("0x1F")); }, "31"},
    {"parseInt -0x10", [] { return show(Std::parseInt("-0x10")); }, "-16"},
    {"parseInt leading spaces", [] { return show(Std::parseInt(" 7")); }, "7"},
    {"parseInt tab and sign", [] { return show(Std::parseInt("\t-42 ")); }, "-42"},
    {"parseInt abc", [] { return show(Std::parseInt("abc")); }, "null"},
    {"parseInt lone minus", [] { return show(Std::parseInt("-")); }, "null"},
    {"parseInt empty", [] { return show(Std::parseInt("")); }, "null"},
    {"parseInt 0x without digits", [] { return show(Std::parseInt("0x")); }, "0"},
    {"parseInt decimal point", [] { return show(Std::parseInt("3.9")); }, "3"},
    {"parseInt wraps", [] { return show(Std::parseInt("4294967297")); }, "1"},
    {"parseFloat 1.5e3x", [] { return show(Std::parseFloat("1.5e3x")); }, "1500"},
    {"parseFloat exponent without digits", [] { return show(Std::parseFloat("2e")); }, "2"},
    {"parseFloat .5", [] { return show(Std::parseFloat(" .5")); }, "0.5"},
    {"parseFloat -.25abc", [] { return show(Std::parseFloat("-.25abc")); }, "-0.25"},
    {"parseFloat none", [] { return show(Std::parseFloat("x1")); }, "NaN"},
    {"parseFloat dot only", [] { return show(Std::parseFloat(".")); }, "NaN"},
    {"parseFloat huge", [] { return show(Std::parseFloat("1e999")); }, "Infinity"},
    {"Std.int -2.7", [] { return show(Std::int_(-2.7)); }, "-2"},
    {"Std.int 2.7", [] { return show(Std::int_(2.7)); }, "2"},
    {"Std.int NaN", [] { return show(Std::int_(Math::NaN)); }, "0"},
    {"Std.int 2^31 wraps", [] { return show(Std::int_(2147483648.0)); }, "-2147483648"},
    {"Math.round -2.5", [] { return show(Math::round(-2.5)); }, "-2"},
    {"Math.round 2.5", [] { return show(Math::round(2.5)); }, "3"},
    {"Math.round -2.6", [] { return show(Math::round(-2.6)); }, "-3"},
    {"Math.floor -0.5", [] { return show(Math::floor(-0.5)); }, "-1"},
    {"Math.ceil 1.01", [] { return show(Math::ceil(1.01)); }, "2"},
    {"Int add wraps", [] { return show(Std::addWrap(INT_MAX, 1)); }, "-2147483648"},
    {"Int mul wraps", [] { return show(Std::mulWrap(65536, 65536)); }, "0"},
    {"Int sub wraps", [] { return show(Std::subWrap(INT_MIN, 1)); }, "2147483647"},
    {"-7 % 3", [] { return show(Std::mod(-7, 3)); }, "-1"},
    {"7 % -3", [] { return show(Std::mod(7, -3)); }, "1"},
    {"INT_MIN % -1", [] { return show(Std::mod(INT_MIN, -1)); }, "0"},
    {"5 % 0", [] { return show(Std::mod(5, 0)); }, "0"},
    {"-5.5 % 2", [] { return show(Std::fmod(-5.5, 2)); }, "-1.5"},
    {"string 2.0", [] { return Std::string(2.0); }, "2"},
    {"string 1.5", [] { return Std::string(1.5); }, "1.5"},
    {"string 0.1+0.2", [] { return Std::string(0.1 + 0.2); }, "0.30000000000000004"},
    {"string 1e21", [] { return Std::string(1e21); }, "1e+21"},
    {"string 1e-7", [] { return Std::string(1e-7); }, "1e-7"},
    {"string 0.000001", [] { return Std::string(0.000001); }, "0.000001"},
    {"string -Infinity", [] { return Std::string(Math::NEGATIVE_INFINITY); }, "-Infinity"},
    {"split a,,b", [] { return show(split("a,,b", ",")); }, "['a','','b']"},
    {"split empty delimiter", [] { return show(split("abc", "")); }, "['a','b','c']"},
    {"split empty string", [] { return show(split("", ",")); }, "['']"},
    {"split trailing", [] { return show(split("a::b::", "::")); }, "['a','b','']"},
    {"trim", [] { return show(trim(" \t\r\n x y \n")); }, "'x y'"},
    {"ltrim", [] { return show(ltrim("  x ")); }, "'x '"},
    {"rtrim", [] { return show(rtrim("  x ")); }, "'  x'"},
    {"toLowerCase", [] { return show(toLowerCase("AbC-Ö")); }, "'abc-Ö'"},
    {"toUpperCase", [] { return show(toUpperCase("bf-pixel")); }, "'BF-PIXEL'"},
    {"replace", [] { return show(replace("a-b-c", "-", "--")); }, "'a--b--c'"},
    {"replace no overlap", [] { return show(replace("aaa", "aa", "b")); }, "'ba'"},
    {"replace empty pattern", [] { return show(replace("abc", "", "-")); }, "'a-b-c'"},
    {"startsWith", [] { return show(startsWith("week1", "week")); }, "true"},
    {"endsWith", [] { return show(endsWith("song.json", ".ogg")); }, "false"},
    {"indexOf", [] { return show(indexOf("hello", "l")); }, "2"},
    {"indexOf from", [] { return show(indexOf("hello", "l", 3)); }, "3"},
    {"indexOf missing", [] { return show(indexOf("hello", "z")); }, "-1"},
    {"indexOf past end", [] { return show(indexOf("abc", "a", 9)); }, "-1"},
    {"lastIndexOf", [] { return show(lastIndexOf("a/b/c", "/")); }, "3"},
    {"substr negative pos", [] { return show(substr("hello", -3)); }, "'llo'"},
    {"substr pos len", [] { return show(substr("hello", 1, 3)); }, "'ell'"},
    {"substr negative len", [] { return show(substr("hello", 1, -1)); }, "'ell'"},
    {"substr past end", [] { return show(substr("hello", 9, 2)); }, "''"},
    {"substring swapped", [] { return show(substring("hello", 4, 1)); }, "'ell'"},
    {"substring negative", [] { return show(substring("hello", -2, 2)); }, "'he'"},
    {"substring clamp", [] { return show(substring("hello", 3)); }, "'lo'"},
    {"charAt outside", [] { return show(charAt("abc", 5)); }, "''"},
    {"lpad", [] { return show(lpad("7", "0", 3)); }, "'007'"},
    {"hex", [] { return show(hex(0xABC, 6)); }, "'000ABC'"},
    {"Dynamic Int prints", [] { return Dynamic(3).toString(); }, "3"},
    {"Dynamic Float 2.0 prints", [] { return Dynamic(2.0).toString(); }, "2"},
    {"Dynamic null prints", [] { return Dynamic().toString(); }, "null"},
    {"Dynamic Bool prints", [] { return Dynamic(true).toString(); }, "true"},
    {"Dynamic array prints",
     [] {
         // Printing a Dynamic is not JSON: the string a appears without quotes, though null is
         // spelled the same. 1.5 keeps its fraction, but a Float 2.0 prints as 2, so this text
         // can't tell the two number kinds apart.
         return Dynamic::array({1, 1.5, "a", nullptr}).toString();
     },
     "[1,1.5,a,null]"},
    {"Dynamic String toInt", [] { return show(Dynamic("0x10").toInt()); }, "16"},
    {"Dynamic Float toInt", [] { return show(Dynamic(-3.9).toInt()); }, "-3"},
    {"Dynamic String toFloat", [] { return show(Dynamic("2.5s").toFloat()); }, "2.5"},
};

} // namespace

TEST(StdRules, Table) {
    // EXPECT and not ASSERT, so one wrong row doesn't hide the ones after it. The label is printed
    // on failure because every row shares this line.
    for (const Row& row : ROWS) EXPECT_EQ(row.actual(), row.expected) << row.expression;
}
