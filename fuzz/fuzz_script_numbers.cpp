// The integer and colour readings of scripts' texts on arbitrary bytes: they must never crash or
// read past the text, must agree with the C library's readings where those apply, and a colour
// without the small-x prefix must be the integer reading of "0xff" and the text.
#include "scripting/ScriptNumbers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<int> decimal(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start) return std::nullopt;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

// Hexadecimal after the prefix, when the C library reads it the same way: no minus sign and no
// second prefix (which strtoull would skip).
std::optional<int> hexadecimal(const std::string& text) {
    size_t i = 2;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '-') return std::nullopt;
    if (i < text.size() && text[i] == '+') ++i;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return std::nullopt;
    const char* start = text.c_str() + 2;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(start, &end, 16);
    if (end == start) return 0;
    return static_cast<int32_t>(value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> value = ScriptNumbers::readInteger(text);
    const uint32_t color = ScriptNumbers::readColor(std::string_view(text));
    const bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex && !value) std::abort(); // the prefix always reads
    if (text.find('\0') == std::string::npos) {
        if (!hex && value != decimal(text)) std::abort();
        if (hex) {
            const std::optional<int> expected = hexadecimal(text);
            if (expected && value != expected) std::abort();
        }
    }
    if (!(text.size() >= 2 && text[0] == '0' && text[1] == 'x') &&
        color != static_cast<uint32_t>(ScriptNumbers::readInteger("0xff" + text).value_or(0)))
        std::abort();
    if (ScriptNumbers::readColor(Dynamic(text)) != color) std::abort();
    return 0;
}
