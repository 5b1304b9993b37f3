/*
 * Turns JSON text into Dynamic values and Dynamic values back into JSON text. Reading is a single
 * pass: Parser moves one pointer through the text by recursive descent, and the first failure is
 * recorded with its position and handed up as false. Array elements gather in scratch lists shared
 * by the parses of a thread, then move into memory from the arena that Parser opens and closes.
 * Writing walks the value recursively and appends to one string. Both directions use the same
 * UTF-8 check and the same cap on nesting.
 */
#include "util/Json.h"

#include "util/Std.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Upper bound on the nesting that parse and stringify accept, whatever limit the caller passes.
// Raising it deepens the recursion of value, object, array and write, so weigh it against the
// smallest stack they run on.
constexpr int MAX_DEPTH_CAP = 1024;

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    // The caller must pass i below s.size(), since the lead byte is read unchecked. Without the
    // unsigned cast a byte such as 0xE2 would be negative where char is signed, and would pass for
    // ASCII below.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    std::size_t n;
    uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return 0;
    }
    // Must come before the loop, which reads n - 1 further bytes without looking at the size
    // again.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = cp << 6 | (b(i + k) & 0x3F);
    }
    // The right bit pattern is not enough. C0 80 decodes to 0, which fits one byte, so it is
    // refused as overlong; ED A0 80 decodes to 0xD800, a surrogate, which UTF-8 does not allow.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// A strict RFC 8259 reader straight into Dynamic. The general-purpose tokenizer we tried first spent
// more than the whole chart-loading budget on a 1 MB chart by itself; this one reads several times
// faster and checks the same things (UTF-8, escapes, surrogates, number range, nesting).
class Parser {
public:
    // The text is not copied: the three pointers lead into the caller's buffer, which must outlive
    // the Parser.
    Parser(std::string_view text, int maxDepth)
        : begin(text.data()), p(text.data()), end(text.data() + text.size()), maxDepth(maxDepth),
          arena(DynamicArena::open()) {}
    // Closing in the destructor pairs with the open in the constructor on every way out of parse,
    // exceptions included. A copy would close the same arena twice, hence the deleted copy
    // operations.
    ~Parser() { arena->close(); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // A failed parse leaves values in the shared lists; they must not outlive it.
    static void clearScratch() {
        for (auto& level : scratch) level.clear();
    }

    // The whole text must be one value: in "1 2" the value ends after the 1, and the 2 left over
    // makes the parse fail. By then out is already filled, so go by the return value.
    bool document(Dynamic& out) {
        if (!value(out, 0)) return false;
        skipSpace();
        if (p != end) return fail("unexpected " + describe() + " after the value");
        return true;
    }

    std::string message() const {
        int line = 1;
        const char* lineStart = begin;
        for (const char* c = begin; c < errorAt; ++c)
            if (*c == '\n') {
                ++line;
                lineStart = c + 1;
            }
        return "syntax error at line " + std::to_string(line) + ", column " +
               std::to_string(errorAt - lineStart + 1) + ": " + error;
    }

private:
    bool fail(std::string why) {
        // The first failure wins, as it lies nearest the cause. The position is wherever p stands
        // now, so callers place p on the offending byte before calling.
        if (error.empty()) {
            error = std::move(why);
            errorAt = p;
        }
        return false;
    }

    std::string describe() const {
        if (p >= end) return "end of input";
        unsigned char c = static_cast<unsigned char>(*p);
        // Anything outside printable ASCII is shown in hex, so that a control character or part of
        // a UTF-8 sequence does not end up raw in the message.
        if (c < 0x20 || c >= 0x7F) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
            return buf;
        }
        return std::string("'") + static_cast<char>(c) + "'";
    }

    void skipSpace() {
        // Pretty-printed charts are a quarter whitespace: one table look-up per byte.
        while (p < end && SPACE[static_cast<unsigned char>(*p)]) ++p;
    }

    // Built at compile time and holding just the four whitespace characters JSON knows. It is
    // indexed by byte value, so a look-up needs the cast to unsigned char.
    static constexpr auto SPACE = [] {
        std::array<bool, 256> table{};
        table[' '] = table['\n'] = table['\r'] = table['\t'] = true;
        return table;
    }();

    // The first byte settles the kind of value, so nothing is ever read twice to choose a branch.
    // depth is the number of containers around this value; only object and array compare it with
    // the limit.
    bool value(Dynamic& out, int depth) {
        skipSpace();
        if (p == end) return fail("unexpected end of input; expected a value");
        switch (*p) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"': {
            std::string s;
            if (!string(s)) return false;
            out = Dynamic(std::move(s));
            return true;
        }
        case 't':
            return literal("true", Dynamic(true), out);
        case 'f':
            return literal("false", Dynamic(false), out);
        case 'n':
            return literal("null", Dynamic(), out);
        default:
            if (*p == '-' || (*p >= '0' && *p <= '9')) return number(out);
            return fail("unexpected " + describe() + "; expected a value");
        }
    }

    bool literal(std::string_view word, Dynamic v, Dynamic& out) {
        // The length is compared first so that the view cannot reach past the end. Nothing checks
        // what follows the word: "truex" reads as true, and the x is then refused by document,
        // object or array.
        if (static_cast<std::size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word)
            return fail("invalid literal; expected '" + std::string(word) + "'");
        p += word.size();
        out = std::move(v);
        return true;
    }

    bool tooDeep(int depth) {
        // With a limit of 1, "[1]" passes at depth 0 while the inner bracket of "[[1]]" fails at
        // depth 1. p still stands on that bracket, so the error points at it.
        if (depth < maxDepth) return false;
        fail("nesting deeper than " + std::to_string(maxDepth) + " levels");
        return true;
    }

    bool object(Dynamic& out, int depth) {
        if (tooDeep(depth)) return false;
        ++p;
        auto obj = std::make_shared<DynamicObject>();
        skipSpace();
        // The empty object is settled here so that the loop can insist on a key in each round.
        // That is also what refuses a trailing comma, as in {"a":1,}.
        if (p < end && *p == '}') {
            ++p;
            out = Dynamic(std::move(obj));
            return true;
        }
        std::string key;
        while (true) {
            skipSpace();
            if (p == end || *p != '"') return fail("unexpected " + describe() + "; expected a key string");
            // string appends to its argument, so the previous key has to go first. Reusing one
            // string keeps its capacity from key to key.
            key.clear();
            if (!string(key)) return false;
            skipSpace();
            if (p == end || *p != ':') return fail("unexpected " + describe() + "; expected ':'");
            ++p;
            Dynamic v;
            if (!value(v, depth + 1)) return false;
            obj->set(key, std::move(v));
            skipSpace();
            if (p < end && *p == ',') {
                ++p;
                continue;
            }
            if (p < end && *p == '}') {
                ++p;
                break;
            }
            return fail("unexpected " + describe() + "; expected ',' or '}'");
        }
        out = Dynamic(std::move(obj));
        return true;
    }

    bool array(Dynamic& out, int depth) {
        if (tooDeep(depth)) return false;
        ++p;
        // Elements gather in a per-level scratch list that keeps its capacity (across parses too),
        // then move into an exactly sized array: no regrowth per element.
        if (scratch.size() <= static_cast<std::size_t>(depth))
            scratch.resize(static_cast<std::size_t>(depth) + 1);
        std::size_t level = static_cast<std::size_t>(depth);
        scratch[level].clear();
        skipSpace();
        if (p < end && *p == ']') {
            ++p;
            out = Dynamic::array();
            return true;
        }
        // A comma leads straight back to value, which does not accept ']', so "[1,]" fails with
        // "expected a value".
        while (true) {
            // Read straight into its slot; deeper levels use lists of their own, and growing the
            // set of lists moves none of this one's elements.
            if (!value(scratch[level].emplace_back(), depth + 1)) return false;
            skipSpace();
            if (p < end && *p == ',') {
                ++p;
                continue;
            }
            if (p < end && *p == ']') {
                ++p;
                break;
            }
            return fail("unexpected " + describe() + "; expected ',' or ']'");
        }
        // Take this reference only after the loop. A nested array may have resized scratch, and
        // that can move the lists themselves, leaving an earlier reference dangling.
        auto& items = scratch[level];
        // The handle and the elements both from the parse's blocks, next to each other.
        const DynamicAllocator<Dynamic> blocks(arena);
        out = Dynamic(std::allocate_shared<DynamicArray>(blocks, std::make_move_iterator(items.begin()),
                                                         std::make_move_iterator(items.end()), blocks));
        // The slots hold moved-from values now. Clearing drops them but keeps the capacity for the
        // next array at this depth.
        items.clear();
        return true;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool hex4(uint32_t& cp) {
        // All four digits must be present before any is read. p advances only once all four proved
        // valid, so an error points at the first of them.
        if (end - p < 4) return fail("incomplete \\u escape");
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            int d = hexDigit(p[k]);
            if (d < 0) return fail("invalid \\u escape");
            // Each digit adds four bits: "00e9" goes 0, 0, 0xE, 0xE9.
            cp = cp << 4 | static_cast<uint32_t>(d);
        }
        p += 4;
        return true;
    }

    // Expects a code point up to 0x10FFFF that is no surrogate, which string sees to. For 0xE9 the
    // two-byte branch gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Expects p on the opening quote and leaves it just past the closing one. The text is appended
    // to out, which is not cleared here.
    bool string(std::string& out) {
        ++p; // opening quote
        while (true) {
            // Plain ASCII is copied a run at a time. A run ends at a quote, a backslash, a control
            // character or a non-ASCII byte, each of which needs a decision of its own.
            const char* run = p;
            while (p < end) {
                unsigned char c = static_cast<unsigned char>(*p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p;
            }
            out.append(run, p);
            if (p == end) return fail("unterminated string");
            unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return true;
            }
            if (c < 0x20) return fail("control character " + describe() + " in a string must be escaped");
            if (c >= 0x80) {
                // The sequence is checked and copied whole, so p never comes to rest on a
                // continuation byte.
                std::size_t n = utf8Length(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
                if (n == 0) return fail("invalid UTF-8 (" + describe() + ") in a string");
                out.append(p, n);
                p += n;
                continue;
            }
            ++p; // backslash
            if (p == end) return fail("unterminated string");
            char e = *p++;
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t cp;
                if (!hex4(cp)) return false;
                // A low surrogate is valid only as the second half of a pair, which is read below,
                // so meeting one first is an error.
                if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone low surrogate in a \\u escape");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low;
                    if (end - p < 2 || p[0] != '\\' || p[1] != 'u')
                        return fail("high surrogate not followed by a low one");
                    p += 2;
                    if (!hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail("high surrogate not followed by a low one");
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                // p is already past the escape letter; stepping back makes both the message and
                // the position name that letter.
                --p;
                return fail("invalid escape " + describe());
            }
        }
    }

    bool number(Dynamic& out) {
        // The digits are gathered while they are checked. Charts are mostly plain decimals such
        // as "1234.125": with at most 15 significant digits and no exponent, the digits and the
        // power of ten are both exact doubles, so one division gives the correctly rounded value
        // that the general routine would, several times faster.
        static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* start = p;
        const bool negative = *p == '-';
        uint64_t mantissa = 0;
        int significant = 0;
        // Used for the whole part, the fraction and the exponent alike. Leading zeros are not
        // significant: "0.00125" counts 3 digits with mantissa 125. After 19 digits the mantissa
        // stops growing, so it cannot overflow 64 bits. Exponent digits are mixed in too, so the
        // mantissa is of no use once an exponent was read.
        auto digits = [&] {
            const char* from = p;
            while (p < end && *p >= '0' && *p <= '9') {
                if (significant > 0 || *p != '0') ++significant;
                if (significant <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
                ++p;
            }
            return p - from;
        };
        if (negative) ++p;
        // A leading zero stands alone: "01" yields 0 and the 1 is then refused by the caller,
        // while "0.5" goes on to its fraction.
        if (p < end && *p == '0') {
            ++p;
        } else if (digits() == 0) {
            return fail("invalid number; expected a digit");
        }
        bool integral = true;
        std::ptrdiff_t fraction = 0;
        if (p < end && *p == '.') {
            ++p;
            integral = false;
            fraction = digits();
            if (fraction == 0) return fail("invalid number; expected a digit after '.'");
        }
        bool exponent = false;
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            integral = false;
            exponent = true;
            if (p < end && (*p == '+' || *p == '-')) ++p;
            if (digits() == 0) return fail("invalid number; expected a digit in the exponent");
        }
        // The longest 32-bit integer, -2147483648, takes 11 characters, and leading zeros are not
        // accepted, so nothing longer can fit. Eleven digits are still far within int64_t. "-0"
        // ends up as plain 0 here.
        if (integral && p - start <= 11) {
            const int64_t v = static_cast<int64_t>(mantissa);
            out = Dynamic(negative ? -v : v); // an Int when it fits 32 bits, else a Float
            return true;
        }
        double d = 0;
        if (!exponent && significant <= 15 && fraction <= 15) {
            // Most chart times are whole or end in halves and eighths of a millisecond: then the
            // digits divide by 5^fraction and the value is that quotient over 2^fraction, an exact
            // product; the test and the quotient are one multiplication by the inverse of 5^fraction.
            const FivePower& five = FIVE_POWERS[static_cast<size_t>(fraction)];
            // For "1234.125" the mantissa is 1234125 and the fraction 3 digits: times the inverse
            // of 125 this gives 9873, and 9873 / 8 = 1234.125. For "0.1" the product is
            // 0xCCCCCCCCCCCCCCCD, above the limit 0x3333333333333333, so 1 is divided by 10
            // instead.
            const uint64_t quotient = mantissa * five.inverse;
            if (quotient <= five.limit)
                d = static_cast<double>(quotient) * HALF_POWERS[static_cast<size_t>(fraction)];
            else
                d = static_cast<double>(mantissa) / POWERS_OF_TEN[fraction];
            // The sign is applied last, so "-0.0" becomes negative zero.
            out = Dynamic(negative ? -d : d);
            return true;
        }
        // Takes numbers with an exponent or too many digits for the short way. The syntax is
        // already checked, so only the range can fail. from_chars then leaves d as it was, so
        // strtod tells the two cases apart: 1e-400 gives zero, 1e400 infinity.
        auto res = std::from_chars(start, p, d);
        if (res.ec == std::errc::result_out_of_range) {
            // Underflow reads as (nearly) zero; overflow is refused.
            d = std::strtod(std::string(start, p).c_str(), nullptr);
            if (!std::isfinite(d)) {
                // Back to the first character, so that the error position is that of the number
                // and not of what follows it.
                p = start;
                return fail("number out of range: " +
                            std::string(start, std::min<std::ptrdiff_t>(end - start, 40)));
            }
        }
        out = Dynamic(d);
        return true;
    }

    struct FivePower {
        uint64_t inverse; // of 5^n modulo 2^64
        uint64_t limit;   // the largest multiple of 5^n over 5^n
    };
    // Entry n belongs to 5^n because it is stored before the multiplication. Entry 0 is inverse 1
    // with the full 64-bit limit, so a number without fraction always passes the test unchanged.
    static constexpr std::array<FivePower, 16> FIVE_POWERS = [] {
        std::array<FivePower, 16> table{};
        uint64_t inverse = 1, power = 1;
        for (FivePower& entry : table) {
            entry = {inverse, std::numeric_limits<uint64_t>::max() / power};
            inverse *= 0xCCCCCCCCCCCCCCCDull; // 5 times this is 1 modulo 2^64
            power *= 5;
        }
        return table;
    }();
    // Entry n is 2^-n, exact in a double. The quotients multiplied by it stay below 10^15, under
    // 2^53, so the product is not rounded either.
    static constexpr std::array<double, 16> HALF_POWERS = [] {
        std::array<double, 16> table{};
        double half = 1;
        for (double& entry : table) {
            entry = half;
            half /= 2;
        }
        return table;
    }();

    const char* begin;
    const char* p;
    const char* end;
    int maxDepth;
    std::string error;
    const char* errorAt = nullptr;
    DynamicArena* arena;
    // One set of lists per thread: a parse never calls out, so it cannot re-enter them, and a song
    // start then pays no regrowth for its chart.
    static thread_local std::vector<std::vector<Dynamic>> scratch;
};

thread_local std::vector<std::vector<Dynamic>> Parser::scratch;

void writeQuoted(std::string_view s, std::string& out) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            std::size_t n = utf8Length(s, i);
            // One byte is replaced at a time, so a sequence cut short after E2 82 gives two
            // replacement characters. Going on at the very next byte keeps any valid sequence that
            // starts there.
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

void writeFloat(double d, std::string& out, Json::FloatStyle style) {
    // JSON has no notation for NaN or infinity. The null reads back as Null, so the kind is lost
    // here.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    if (style == Json::FloatStyle::PRINTF_15G) {
        // to_chars formats as printf does in the C locale, so a decimal comma never slips in.
        char buf[32];
        // Fifteen digits can drop the last ones: the sum of 0.1 and 0.2 comes out as 0.3. The
        // longest results, such as -1.23456789012345e-308, take 22 characters, well within the
        // buffer.
        auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
        out.append(buf, res.ptr);
        return;
    }
    std::string text = Std::string(d);
    // Keep the kind: an integral Float still reads back as a Float.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    out += text;
}

void newline(std::string& out, bool pretty, int depth) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<std::size_t>(depth), '\t');
}

// Appends d to out; depth is the number of containers around it, as in the reader. With a limit of
// 1, {"a":[1]} becomes {"a":null}. The limit is tested before emptiness, so an empty container at
// the limit is null as well, and it is what ends the recursion when a container holds itself.
void write(const Dynamic& d, std::string& out, const Json::WriteOptions& opt, int depth) {
    const bool pretty = opt.pretty;
    const int maxDepth = opt.maxDepth;
    using K = Dynamic::Kind;
    switch (d.kind()) {
    case K::Null:
    case K::Ref:
        out += "null";
        return;
    case K::Bool:
        out += d.asBool() ? "true" : "false";
        return;
    case K::Int:
        out += std::to_string(d.asInt());
        return;
    case K::Float:
        writeFloat(d.asFloat(), out, opt.floats);
        return;
    case K::String:
        writeQuoted(*d.stringPtr(), out);
        return;
    case K::Array: {
        if (depth >= maxDepth) {
            out += "null";
            return;
        }
        auto a = d.arrayPtr();
        if (a->empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (i > 0) out += ',';
            // Entries sit one level deeper than their brackets: a pretty [1] is the bracket, a
            // line break, a tab, the 1, a line break and the closing bracket.
            newline(out, pretty, depth + 1);
            write((*a)[i], out, opt, depth + 1);
        }
        newline(out, pretty, depth);
        out += ']';
        return;
    }
    case K::Object: {
        if (depth >= maxDepth) {
            out += "null";
            return;
        }
        auto o = d.objectPtr();
        if (o->empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto& [k, e] : *o) {
            if (!first) out += ',';
            first = false;
            newline(out, pretty, depth + 1);
            writeQuoted(k, out);
            out += pretty ? ": " : ":";
            write(e, out, opt, depth + 1);
        }
        newline(out, pretty, depth);
        out += '}';
        return;
    }
    }
}

} // namespace

namespace Json {

ParseResult parse(std::string_view text, int maxDepth) {
    ParseResult result;
    // Removed before the Parser sees the text, so reported columns count from after the mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Reading and writing recurse once per level: keep any caller's limit within a safe stack.
    Parser parser(text, std::clamp(maxDepth, 1, MAX_DEPTH_CAP));
    try {
        // The value is built in a local and moved out only on success; after a failure
        // result.value is still the null it began as.
        Dynamic value;
        if (!parser.document(value)) {
            result.error = parser.message();
            return result;
        }
        result.value = std::move(value);
    } catch (const std::exception& e) {
        result.error = std::string("cannot read JSON: ") + e.what();
    }
    if (!result.ok()) Parser::clearScratch();
    return result;
}

ParseResult parseFile(const std::filesystem::path& path, int maxDepth) {
    // Binary mode keeps line endings as they are in the file, so reported columns match its bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Dynamic(), "cannot read " + path.string()};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return {Dynamic(), "cannot read " + path.string()};
    // The temporary string lives until parse returns, so the result must never hold a view into
    // it. An empty file arrives as empty text and is reported as unexpected end of input.
    return parse(buffer.str(), maxDepth);
}

std::string stringify(const Dynamic& value, bool pretty, int maxDepth) {
    return stringify(value, WriteOptions{pretty, FloatStyle::KIND_KEPT, maxDepth});
}

std::string stringify(const Dynamic& value, const WriteOptions& options) {
    // Clamped on a copy, as the caller's options are const: 0 becomes 1, so the outermost
    // container is still written, and 5000 becomes 1024.
    WriteOptions opt = options;
    opt.maxDepth = std::clamp(opt.maxDepth, 1, MAX_DEPTH_CAP);
    std::string out;
    write(value, out, opt, 0);
    return out;
}

std::string quote(std::string_view text) {
    std::string out;
    writeQuoted(text, out);
    return out;
}

} // namespace Json
