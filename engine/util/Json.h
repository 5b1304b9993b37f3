#pragma once
// JSON over Dynamic. Reading: a number without fraction or exponent that fits 32 bits becomes an Int,
// any other number a Float; key order is kept; a leading UTF-8 byte-order mark is skipped. Outside
// input never throws or crashes: nesting deeper than the limit, invalid UTF-8, numbers out of range
// and syntax errors come back as a clear message in the result.
//
// Writing: key order kept, tab indentation when pretty; by default a Float always keeps a fraction or
// exponent ("2.0") so that it reads back as a Float, while the files the editors write take the
// printf "%.15g" style (1, 6.1, 1e+21) that their readers expect; NaN, infinities and engine objects
// are written as null; invalid UTF-8 in strings is replaced by U+FFFD.
//
//   auto parsed = Json::parse(text);
//   if (!parsed.ok()) trace("week1.json: " + parsed.error);
//   std::string out = Json::stringify(parsed.value, true);

#include "util/Dynamic.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Json {

constexpr int DEFAULT_MAX_DEPTH = 256;

struct ParseResult {
    Dynamic value;
    // Empty on success, else e.g. "syntax error at line 3, column 7: unexpected '}'".
    std::string error;
    bool ok() const { return error.empty(); }
};

ParseResult parse(std::string_view text, int maxDepth = DEFAULT_MAX_DEPTH);
// Reads the whole file then parses it; a missing or unreadable file is an error ("cannot read <path>").
ParseResult parseFile(const std::filesystem::path& path, int maxDepth = DEFAULT_MAX_DEPTH);

enum class FloatStyle {
    // The shortest digits that read back to the same Float, with ".0" on a whole value.
    KIND_KEPT,
    // As printf's "%.15g" writes it: at most 15 significant digits, no trailing zeros, a whole value
    // without fraction; always a decimal point, whatever the locale.
    PRINTF_15G,
};

struct WriteOptions {
    bool pretty = false;
    FloatStyle floats = FloatStyle::KIND_KEPT;
    int maxDepth = DEFAULT_MAX_DEPTH;
};

// What the asset editors save: tab-indented, floats as "%.15g".
inline constexpr WriteOptions EDITOR_FILE{true, FloatStyle::PRINTF_15G, DEFAULT_MAX_DEPTH};

// Compact ("{"a":1}") or, when pretty, one entry per line indented with tabs. Structures nested
// deeper than the limit (or containing themselves) are cut there with null.
std::string stringify(const Dynamic& value, bool pretty = false, int maxDepth = DEFAULT_MAX_DEPTH);
std::string stringify(const Dynamic& value, const WriteOptions& options);
// The value written as a JSON string literal, quotes included.
std::string quote(std::string_view text);

} // namespace Json
