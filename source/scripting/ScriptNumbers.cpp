/*
 * Reads numbers one character at a time, so neither locale nor exceptions play a part. Colours are
 * turned into hexadecimal texts for readInteger and so share its overflow rule.
 */
#include "scripting/ScriptNumbers.h"

#include <string>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Spaces, then a sign; the position after them.
size_t skipSign(std::string_view text, size_t i, bool& negative) {
    while (i < text.size() && isSpace(text[i])) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    return i;
}

} // namespace

namespace ScriptNumbers {

std::optional<int> readInteger(std::string_view text) {
    bool negative = false;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        size_t i = skipSign(text, 2, negative);
        uint64_t value = 0;
        for (; i < text.size() && hexValue(text[i]) >= 0; ++i) {
            // The held value times 16 is only 2^36, so however many digits follow, the 64-bit
            // value cannot wrap.
            value = value * 16 + static_cast<uint64_t>(hexValue(text[i]));
            if (value > 0xFFFFFFFFull) value = 0x100000000ull; // held; stays above the bound
        }
        uint32_t bits = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
        // Negating the unsigned bits wraps in a defined way: "0x-1" gives 0xFFFFFFFF, which is
        // returned as -1.
        if (negative) bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }
    size_t i = skipSign(text, 0, negative);
    int64_t value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        // Further digits are consumed but not added once the value passes 2147483648. It peaks at
        // 21474836489, well within 64 bits, and is clamped below.
        if (value <= 0x80000000LL) value = value * 10 + (text[i] - '0');
    }
    if (!any) return std::nullopt;
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

uint32_t readColor(std::string_view text) {
    std::optional<int> value;
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        value = readInteger(text);
    } else {
        // "FF0000" becomes "0xffFF0000", an opaque red. Eight digits, as in "80FFFFFF", make 40
        // bits with the prefix and hold at 0xFFFFFFFF.
        std::string prefixed = "0xff";
        prefixed.append(text);
        value = readInteger(prefixed);
    }
    return static_cast<uint32_t>(value.value_or(0));
}

uint32_t readColor(const Dynamic& text) {
    if (text.isNull()) return 0;
    if (const std::string* s = text.stringPtr()) return readColor(std::string_view(*s));
    return readColor(std::string_view(text.toString()));
}

} // namespace ScriptNumbers
