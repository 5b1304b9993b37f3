#include "util/Json.h"

#include "util/Std.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Builds the Dynamic straight from the tokenizer's events, so no intermediate tree (whose copies and
// destruction recurse) ever exists, and the nesting limit is checked as the text is read.
class Builder : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    explicit Builder(int maxDepth) : maxDepth(maxDepth) {}

    Dynamic root;
    std::string error;

    bool null() override { return add(Dynamic()); }
    bool boolean(bool b) override { return add(Dynamic(b)); }
    bool number_integer(number_integer_t i) override { return add(Dynamic(i)); }
    bool number_unsigned(number_unsigned_t u) override {
        if (u > static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max()))
            return add(Dynamic(static_cast<double>(u)));
        return add(Dynamic(static_cast<int32_t>(u)));
    }
    bool number_float(number_float_t f, const string_t& text) override {
        if (!std::isfinite(f)) return fail("number out of range: " + text.substr(0, 40));
        return add(Dynamic(f));
    }
    bool string(string_t& s) override { return add(Dynamic(std::move(s))); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(Dynamic::object()); }
    bool key(string_t& k) override {
        pendingKey = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Dynamic::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        std::string what = ex.what();
        auto close = what.find("] ");
        if (close != std::string::npos) what = what.substr(close + 2);
        // The tokenizer reports an overflowing number without a place.
        if (ex.id == 406)
            what = "number out of range at byte " + std::to_string(position) + " (" + what + ")";
        if (error.empty()) error = what;
        return false;
    }

private:
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool add(Dynamic value) {
        if (stack.empty()) {
            root = std::move(value);
            return true;
        }
        Dynamic& top = stack.back();
        if (top.isArray())
            top.arrayPtr()->push_back(std::move(value));
        else
            top.objectPtr()->set(pendingKey, std::move(value));
        return true;
    }
    bool open(Dynamic container) {
        if (static_cast<int>(stack.size()) >= maxDepth)
            return fail("nesting deeper than " + std::to_string(maxDepth) + " levels");
        if (!add(container)) return false;
        stack.push_back(std::move(container));
        return true;
    }
    bool close() {
        stack.pop_back();
        return true;
    }

    int maxDepth;
    std::vector<Dynamic> stack;
    std::string pendingKey;
};

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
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
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b(i + k) & 0x3F);
    }
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

void writeQuoted(std::string_view s, std::string& out) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            std::size_t n = utf8Length(s, i);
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

void writeFloat(double d, std::string& out) {
    if (!std::isfinite(d)) {
        out += "null";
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

void write(const Dynamic& d, std::string& out, bool pretty, int depth, int maxDepth) {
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
        writeFloat(d.asFloat(), out);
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
            newline(out, pretty, depth + 1);
            write((*a)[i], out, pretty, depth + 1, maxDepth);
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
            write(e, out, pretty, depth + 1, maxDepth);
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
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Builder builder(maxDepth);
    try {
        bool ok = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder);
        if (!ok) {
            result.error = builder.error.empty() ? "invalid JSON" : builder.error;
            return result;
        }
    } catch (const std::exception& e) {
        result.error = std::string("invalid JSON: ") + e.what();
        return result;
    }
    result.value = std::move(builder.root);
    return result;
}

ParseResult parseFile(const std::filesystem::path& path, int maxDepth) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Dynamic(), "cannot read " + path.string()};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return {Dynamic(), "cannot read " + path.string()};
    return parse(buffer.str(), maxDepth);
}

std::string stringify(const Dynamic& value, bool pretty, int maxDepth) {
    std::string out;
    write(value, out, pretty, 0, maxDepth);
    return out;
}

std::string quote(std::string_view text) {
    std::string out;
    writeQuoted(text, out);
    return out;
}

} // namespace Json
